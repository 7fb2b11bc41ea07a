#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/ref.h"

namespace orvex {

class GameEvent;

/// A callback of the game-event bus. Two are equal when their owners and functions are.
class EventTriggered {
public:
    /// `function` is a member function of `owner`, or a lambda with a few plain captures. It takes a `const E&` or
    /// nothing.
    template <class E, class Owner, class Function>
    static EventTriggered Of(Owner* owner, Function function) {
        static_assert(std::is_trivially_copyable_v<Function> && sizeof(Function) <= sizeof(m_function));
        EventTriggered callback;
        callback.m_owner = RefBase(*owner, nullptr);
        callback.m_thunk = &Call<E, Function>;
        std::memcpy(callback.m_function.data(), &function, sizeof function);
        return callback;
    }

    bool HasOwner() const { return static_cast<bool>(m_owner); }

    /// Does nothing once the owner is destroyed.
    void operator()(const GameEvent& event) const {
        if (m_owner) m_thunk(*m_owner.AsEntity(), m_function.data(), event);
    }

    bool operator==(const EventTriggered& other) const {
        return m_owner.Id() == other.m_owner.Id() && m_thunk == other.m_thunk && m_function == other.m_function;
    }

private:
    template <class Class, class Member>
    static Class& AsClassOf(Member Class::*, Entity& owner) {
        return static_cast<Class&>(owner);
    }

    template <class E>
    static void Invoke(const auto& function, [[maybe_unused]] const E& event, auto&... self) {
        if constexpr (std::is_invocable_v<decltype(function), decltype(self)..., const E&>) {
            std::invoke(function, self..., event);
        } else {
            std::invoke(function, self...);
        }
    }

    template <class E, class Function>
    static void Call([[maybe_unused]] Entity& owner, const char* storage, const GameEvent& event) {
        const Function& function = *reinterpret_cast<const Function*>(storage);
        if constexpr (std::is_member_function_pointer_v<Function>) {
            Invoke(function, static_cast<const E&>(event), AsClassOf(function, owner));
        } else {
            Invoke(function, static_cast<const E&>(event));
        }
    }

    RefBase m_owner;
    void (*m_thunk)(Entity& owner, const char* function, const GameEvent& event) = nullptr;
    alignas(void*) std::array<char, 32> m_function{};
};

/// Those who hear every game event. A change made during a trigger counts from the next one.
class GlobalListeners {
public:
    template <class Owner, class Function>
    void Subscribe(Owner* owner, Function function) {
        Add(EventTriggered::Of<GameEvent>(owner, function));
    }

    /// Removes the latest equal subscription, if there is one.
    template <class Owner, class Function>
    void Unsubscribe(Owner* owner, Function function) {
        Remove(EventTriggered::Of<GameEvent>(owner, function));
    }

private:
    friend class GameEvent;
    using List = std::vector<EventTriggered>;

    void Add(const EventTriggered& callback);
    void Remove(const EventTriggered& callback);
    void Raise(const GameEvent& event) const;

    std::shared_ptr<const List> m_listeners = std::make_shared<List>();  ///< Replaced, never changed.
};

}  // namespace orvex
