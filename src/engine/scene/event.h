#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

/// The part of an `Event` that does not depend on its arguments.
class EventBase {
public:
    EventBase() = default;
    /// Handlers stay with the event they subscribed to: a copy has none.
    EventBase(const EventBase&) {}
    EventBase& operator=(const EventBase&) { return *this; }
    EventBase(EventBase&& other) noexcept : m_handlers(std::move(other.m_handlers)) {}
    ~EventBase();

    bool HasHandlers() const;
    /// Removes all of one owner's handlers, lambdas included.
    void UnsubscribeAll(const Entity* owner);
    void Clear();

protected:
    struct Handler {
        RefBase owner;
        void (*thunk)() = nullptr;
        alignas(void*) char function[32] = {};
        std::uint64_t removedAt = kPresent;  ///< The number of raises begun when it was removed.
    };

    /// One raise in progress. It calls the handlers that were subscribed when it began.
    class Raising {
    public:
        explicit Raising(EventBase& event)
            : m_event(&event), m_outer(event.m_raising), m_count(event.m_handlers.size()), m_serial(++event.m_raises) {
            event.m_raising = this;
        }
        ~Raising() {
            if (!m_event) return;
            m_event->m_raising = m_outer;
            if (!m_outer && m_event->m_hasStale) m_event->DropStale();
        }

        /// Copies the handler out, since it may subscribe others or destroy the event.
        bool Next(Handler& handler) {
            while (m_event && m_index < m_count) {
                handler = m_event->m_handlers[m_index++];
                if (!handler.owner) {
                    m_event->m_hasStale = true;
                } else if (handler.removedAt >= m_serial) {
                    return true;
                }
            }
            return false;
        }

    private:
        friend class EventBase;

        EventBase* m_event;
        Raising* m_outer;
        std::size_t m_index = 0;
        std::size_t m_count;
        std::uint64_t m_serial;
    };

    void Add(const Handler& handler);
    void Remove(const Handler& handler);

private:
    static constexpr std::uint64_t kPresent = ~std::uint64_t();

    void MarkRemoved(Handler& handler);
    void DropStale();

    std::vector<Handler> m_handlers;
    Raising* m_raising = nullptr;
    std::uint64_t m_raises = 0;
    bool m_hasStale = false;
};

/// Calls its handlers at once, in subscription order, over a snapshot, without allocating. A handler whose owner is
/// destroyed is skipped and dropped; one that throws is logged, and the rest still run.
template <class... Args>
class Event : public EventBase {
public:
    /// `function` is a member function of `owner`, or a lambda with up to 32 bytes of plain captures. It takes the
    /// event's arguments or none. Subscribing twice calls it twice.
    template <class Owner, class Function>
    void Subscribe(Owner* owner, Function function) {
        Add(MakeHandler(*owner, function));
    }

    /// Removes the latest subscription of that member function, if there is one.
    template <class Owner, class Function>
        requires std::is_member_function_pointer_v<Function>
    void Unsubscribe(Owner* owner, Function function) {
        Remove(MakeHandler(*owner, function));
    }

    void Raise(Args... args) {
        Raising raising(*this);
        for (Handler handler; raising.Next(handler);) {
            try {
                reinterpret_cast<Thunk>(handler.thunk)(*handler.owner.AsEntity(), handler.function, args...);
            } catch (...) {
                ReportException(handler.owner.AsEntity(), "an event handler");
            }
        }
    }

private:
    using Thunk = void (*)(Entity& owner, const char* function, Args&... args);

    template <class Class, class Member>
    static Class* ClassOf(Member Class::*);

    template <class Function>
    static void Call([[maybe_unused]] Entity& owner, const char* storage, [[maybe_unused]] Args&... args) {
        const Function& function = *reinterpret_cast<const Function*>(storage);
        if constexpr (std::is_member_function_pointer_v<Function>) {
            auto* self = static_cast<decltype(ClassOf(function))>(&owner);
            if constexpr (std::is_invocable_v<Function, decltype(self), Args&...>) {
                (self->*function)(args...);
            } else {
                (self->*function)();
            }
        } else if constexpr (std::is_invocable_v<const Function&, Args&...>) {
            function(args...);
        } else {
            function();
        }
    }

    template <class Owner, class Function>
    static Handler MakeHandler(Owner& owner, const Function& function) {
        static_assert(std::is_trivially_copyable_v<Function> && sizeof(Function) <= sizeof(Handler::function),
                      "a handler is a member function, or a lambda with a few plain captures");
        if constexpr (std::is_member_function_pointer_v<Function>) {
            static_assert(std::is_convertible_v<Owner*, decltype(ClassOf(function))>, "not a member of the owner");
        }
        Handler handler{RefBase(owner, nullptr), reinterpret_cast<void (*)()>(&Call<Function>)};
        std::memcpy(handler.function, &function, sizeof function);
        return handler;
    }
};

/// One function to call later, which is dropped with its owner: the answer to a request, the end of a tween or a fade.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    /// `function` is a member function of `owner`, or any callable.
    template <class Owner, class Function>
    Callback(Owner* owner, Function function) : m_owner(*owner, nullptr) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            m_function = std::bind_front(function, owner);
        } else {
            m_function = std::move(function);
        }
    }

    /// Whether calling it would do anything.
    explicit operator bool() const { return static_cast<bool>(m_owner); }

    /// An exception is logged against the owner. The function must not overwrite this callback: move it out first.
    void operator()(Args... args) const {
        const RefBase owner = m_owner;
        if (!owner) return;
        try {
            m_function(args...);
        } catch (...) {
            ReportException(owner.AsEntity(), "a callback");
        }
    }

private:
    RefBase m_owner;
    std::function<void(Args...)> m_function;
};

}  // namespace engine
