#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/reflection/type.h"
#include "engine/scene/event.h"

namespace engine {

/// One entry of an event list: an operation, its target and, unless it takes the event's arguments, its constants.
struct AuthoredCall {
    Ref<Entity> target;
    const Operation* operation = nullptr;
    std::vector<Value> constants;

    /// Does nothing once the target is gone. An exception is logged.
    void Call(std::span<const Value> eventArguments) const;
};

/// The authored part of an `EventList`, and always its first base.
struct AuthoredCalls {
    std::vector<AuthoredCall> calls;
};

/// An event that content can wire to operations, and that code can subscribe to as well. The authored calls run first.
///
///     "m_onHit": [{ "target": "Gate", "call": "Open" }, { "target": "Lamp", "call": "SetActive", "with": [true] }]
template <class... Args>
class EventList : public AuthoredCalls, public Event<Args...> {
public:
    void Raise(Args... args) {
        if (!calls.empty()) {
            const std::array<Value, sizeof...(Args)> arguments{ToValue(args)...};
            for (const AuthoredCall& call : calls) call.Call(arguments);
        }
        Event<Args...>::Raise(args...);
    }
};

}  // namespace engine
