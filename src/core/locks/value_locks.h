#pragma once

#include <algorithm>
#include <vector>

#include "core/locks/lock_owner.h"
#include "engine/scene/event.h"

namespace orvex {

/// The owners of a lock in the order in which they came, each with a value. An owner's first value stands.
template <class T>
class LockClaims {
public:
    bool IsLocked() const { return !m_claims.empty(); }
    bool Contains(const LockOwner& owner) const { return std::ranges::count(m_claims, owner, &Claim::owner) > 0; }

    /// The value of the most recent owner; a default value and false when there is none.
    bool TryGetCurrent(T& value) const {
        value = Current();
        return IsLocked();
    }

protected:
    struct Claim {
        LockOwner owner;
        T value;
    };

    bool Add(const LockOwner& owner, const T& value) {
        if (owner.IsNobody() || Contains(owner)) return false;
        m_claims.push_back({owner, value});
        return true;
    }

    bool Remove(const LockOwner& owner) {
        return std::erase_if(m_claims, [&owner](const Claim& claim) { return claim.owner == owner; }) > 0;
    }

    T Current() const { return IsLocked() ? m_claims.back().value : T{}; }

    std::vector<Claim> m_claims;
};

/// A `FeatureLock` whose owners each ask for a value.
template <class T>
class FeatureLockOf : public LockClaims<T> {
public:
    FeatureLockOf() = default;
    template <class Listener, class Function>
    FeatureLockOf(Listener* listener, Function onChange) {
        m_onChange.Subscribe(listener, onChange);
    }

    void Lock(const LockOwner& owner, const T& value) {
        if (this->Add(owner, value)) m_onChange.Raise(true);
    }

    void Release(const LockOwner& owner) {
        if (this->Remove(owner)) m_onChange.Raise(this->IsLocked());
    }

    /// A default value while it is not locked.
    T Max() const { return this->IsLocked() ? std::ranges::max(this->m_claims, {}, &Claim::value).value : T{}; }
    T Min() const { return this->IsLocked() ? std::ranges::min(this->m_claims, {}, &Claim::value).value : T{}; }

    Event<bool> m_onChange;

private:
    using Claim = typename LockClaims<T>::Claim;
};

/// The same lock where the most recent owner's value applies: read it with `TryGetCurrent`.
template <class T>
using FeatureLockStack = FeatureLockOf<T>;

/// A lock that reports the most recent owner's value, unless an overriding owner keeps its own in force.
template <class T>
class FeatureLockValue : public LockClaims<T> {
public:
    FeatureLockValue() = default;
    template <class Listener, class Function>
    FeatureLockValue(Listener* listener, Function onChange) {
        m_onChange.Subscribe(listener, onChange);
    }

    /// While another owner overrides, the claim is only stored, and cannot override.
    void Lock(const LockOwner& owner, const T& value, bool isOverride = false) {
        if (!this->Add(owner, value) || IsOverriden()) return;
        m_onChange.Raise(true, value);
        if (isOverride && this->Contains(owner)) m_overrideObject = owner;
    }

    void Release(const LockOwner& owner) {
        if (!this->Remove(owner)) return;
        if (owner == m_overrideObject) m_overrideObject = {};
        if (!IsOverriden()) m_onChange.Raise(this->IsLocked(), this->Current());
    }

    bool IsOverriden() const { return !m_overrideObject.IsNobody(); }

    /// Whether it is locked, and the value in force.
    Event<bool, T> m_onChange;

private:
    LockOwner m_overrideObject;
};

}  // namespace orvex
