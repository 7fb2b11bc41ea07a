#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/scene/entity.h"

namespace engine {

/// The part of a `Ref` that does not depend on its target's class.
class RefBase {
public:
    constexpr RefBase() = default;
    /// `target` is `entity` as the class that the `Ref` holds.
    RefBase(const Entity& entity, void* target) : m_target(target), m_slot(entity.m_slot), m_id(entity.m_id) {}

    explicit operator bool() const { return m_slot->id == m_id; }
    Entity* AsEntity() const { return *this ? m_slot->entity : nullptr; }
    /// The target's id, also once it is gone; 0 if there never was one.
    EntityId Id() const { return m_id; }
    void Reset() { *this = RefBase(); }

protected:
    friend class TreeCopier;

    [[noreturn]] static void ThrowEmpty(const char* signature);

    void* m_target = nullptr;
    const detail::Slot* m_slot = &detail::kNoSlot;
    EntityId m_id = 0;
};

/// A weak reference to an entity, or to an interface that one implements. It reads as empty once its target is
/// destroyed, and dereferencing it then throws. `T` may be incomplete except where a `Ref` is made from a pointer.
///
/// Two `Ref`s compare, order and hash by their target's id, which outlasts the target, so they are safe as keys.
template <class T>
class Ref : public RefBase {
public:
    using Target = T;

    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) static_cast<RefBase&>(*this) = RefBase(EntityOf(*target), target);
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : RefBase(other) {
        m_target = static_cast<T*>(other.Get());
    }

    T* Get() const { return *this ? static_cast<T*>(m_target) : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!*this) [[unlikely]]
            ThrowEmpty(__PRETTY_FUNCTION__);
        return *static_cast<T*>(m_target);
    }

    /// The target as another class or interface; empty when it is none.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(AsEntity());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_id == other.Id();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !*this; }
    std::strong_ordering operator<=>(const Ref& other) const { return m_id <=> other.m_id; }

private:
    static const Entity& EntityOf(T& target) {
        if constexpr (std::is_base_of_v<Entity, T>) {
            return target;
        } else {
            return dynamic_cast<const Entity&>(target);
        }
    }
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept { return ref.Id(); }
};
