#pragma once

#include <string>
#include <vector>

#include "core/locks/lock_owner.h"
#include "engine/scene/event.h"

namespace orvex {

/// Keeps a feature off while anyone holds it. Locking twice, or releasing without holding, does nothing.
class FeatureLock {
public:
    FeatureLock() = default;
    template <class Listener, class Function>
    FeatureLock(Listener* listener, Function onChange) {
        m_onChange.Subscribe(listener, onChange);
    }

    void Lock(const LockOwner& owner);
    void Release(const LockOwner& owner);
    void LockOrRelease(const LockOwner& owner, bool lock) { lock ? Lock(owner) : Release(owner); }
    bool IsLocked() const { return !m_lockedObjects.empty(); }

    /// The state, and then a line for each owner.
    std::string ToString() const;

    /// Raised with `IsLocked` whenever an owner comes or goes, not only when that changes.
    Event<bool> m_onChange;

private:
    std::vector<LockOwner> m_lockedObjects;
};

}  // namespace orvex
