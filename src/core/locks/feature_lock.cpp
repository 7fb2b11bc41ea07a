/*
 * Keeps a list of owners without duplicates and tells listeners after each change to it.
 */
#include "core/locks/feature_lock.h"

#include "core/collections/list_operations.h"

namespace orvex {

void FeatureLock::Lock(const LockOwner& owner) {
    if (owner.IsNobody() || Utils::Contains(m_lockedObjects, owner)) return;
    m_lockedObjects.push_back(owner);
    m_onChange.Raise(true);
}

void FeatureLock::Release(const LockOwner& owner) {
    // With two owners, the first release raises true and the second false.
    if (std::erase(m_lockedObjects, owner) > 0) m_onChange.Raise(IsLocked());
}

std::string FeatureLock::ToString() const {
    std::string text = fmt::format("Is Locked: {}", IsLocked() ? "True" : "False");
    for (const LockOwner& owner : m_lockedObjects) text += "\n " + owner.Name();
    return text;
}

}  // namespace orvex
