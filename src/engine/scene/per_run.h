#pragma once

#include <type_traits>
#include <utility>
#include <variant>

#include "engine/scene/ref.h"

namespace engine {
namespace detail {

/// Has `reset(state)` called when the `Runtime` ends, last registered first.
void ResetAtEndOfRun(void* state, void (*reset)(void*));

}  // namespace detail

/// Static state that lasts for one run of the game: made on first use, and destroyed when the `Runtime` ends, after
/// every object and asset. Main thread only.
///
///     static inline PerRun<Event<bool>> OnPaused;    OnPaused->Raise(true);
///     static inline PerRun<bool> CanSkewer{true};    *CanSkewer = false;
template <class T>
class PerRun {
public:
    constexpr PerRun() = default;
    template <class U>
        requires std::is_scalar_v<U>
    constexpr explicit PerRun(U initial) : m_initial(initial) {}
    PerRun(const PerRun&) = delete;
    PerRun& operator=(const PerRun&) = delete;

    T& operator*() { return m_value ? *m_value : Create(); }
    T* operator->() { return &**this; }
    /// Null until first used.
    T* IfCreated() const { return m_value; }

private:
    [[gnu::noinline]] T& Create() {
        if constexpr (std::is_scalar_v<T>) {
            m_value = new T(m_initial);
        } else {
            m_value = new T();
        }
        detail::ResetAtEndOfRun(this, [](void* state) {
            auto& self = *static_cast<PerRun*>(state);
            delete self.m_value;
            self.m_value = nullptr;
        });
        return *m_value;
    }

    T* m_value = nullptr;
    [[no_unique_address]] std::conditional_t<std::is_scalar_v<T>, T, std::monostate> m_initial{};
};

/// A static reference is used as the `Ref` itself, since its target ends with the run anyway:
///
///     static inline PerRun<Ref<Player>> Instance;    Instance = this;    if (Instance) Instance->Jump();
template <class T>
class PerRun<Ref<T>> : public Ref<T> {
public:
    constexpr PerRun() = default;
    PerRun(const PerRun&) = delete;

    PerRun& operator=(const Ref<T>& target) {
        Ref<T>::operator=(target);
        return *this;
    }
};

}  // namespace engine
