#pragma once

#include <string>
#include <typeinfo>

#include "core/prelude.h"
#include "engine/scene/ref.h"

namespace orvex {

/// Whoever holds a lock, usually `this`. Owners are told apart by id, so a destroyed one keeps its claim, and a `Ref`
/// to it can still release that. Code that is no entity keeps an `Entity` as a token.
class LockOwner {
public:
    LockOwner() = default;
    LockOwner(const Entity* entity);
    template <class T>
    LockOwner(const Ref<T>& ref) : LockOwner(ref.AsEntity()) {
        m_entity = ref;
    }

    bool IsNobody() const { return m_entity.Id() == 0; }
    bool operator==(const LockOwner& other) const { return m_entity.Id() == other.m_entity.Id(); }

    /// An object's name, or anything else's class.
    std::string Name() const;

private:
    RefBase m_entity;
    const std::type_info* m_class = &typeid(Entity);
};

}  // namespace orvex
