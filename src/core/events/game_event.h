#pragma once

#include <string_view>

#include "core/events/event_triggered.h"
#include "engine/reflection/describe.h"
#include "engine/scene/per_run.h"

namespace orvex {

class GameRules;

/// Something that has happened in the game, and the bus that tells of it: fill one in and `Trigger` it.
///
/// Content names events by their class, and authored conditions read their described fields, so both names are part of
/// the data format.
class GameEvent : public Described {
    DECLARE_TYPE(GameEvent, Described);

public:
    /// Called after the callbacks of the event's own class.
    static inline PerRun<GlobalListeners> OnEventTriggered;

    /// Null unless an event class has exactly that name.
    static const Type* GetEventType(std::string_view name);

    /// `function` is a member function of `owner` that takes a `const T&` or nothing. It hears events of exactly that
    /// class, once for each time it was added.
    template <class T, class Owner, class Function>
    static void AddEventTypeCallback(Owner* owner, Function function) {
        AddEventTypeCallback(&TypeOf<T>(), EventTriggered::Of<T>(owner, function));
    }

    template <class T, class Owner, class Function>
    static void RemoveEventTypeCallback(Owner* owner, Function function) {
        RemoveEventTypeCallback(&TypeOf<T>(), EventTriggered::Of<T>(owner, function));
    }

    /// Both throw for a null class.
    static void AddEventTypeCallback(const Type* type, const EventTriggered& callback);
    static void RemoveEventTypeCallback(const Type* type, const EventTriggered& callback);

    /// Calls everyone now, and catches nothing. It walks its class's live list by position: a callback that is added on
    /// the way is called too, and one that removes itself makes the next one miss this event.
    void Trigger() const;

    std::string_view Name() const { return GetType().Name(); }

    /// Of the level in which it happened, where the raiser sets them.
    Ref<orvex::GameRules> GameRules;

protected:
    GameEvent() = default;
};

/// For `Check`: the event class of that name, or null with a fault added.
const Type* CheckEventName(std::string_view name, Faults& faults);

}  // namespace orvex
