#include "world/areas/area_components.h"

#include "core/logging/logging.h"
#include "core/unlockables/unlockable.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(AreaTriggerCollider) {
    FIELD(m_areaType);
    FIELD(m_waitCondition);
    FIELD(m_unlockableToWaitFor);
}

// The player walks in with the rig's body. Another player's head in a session is a trigger without a body, which meets
// the volume too, and must not move this player into an area; nor does a rig that has not been placed yet.
void AreaTriggerCollider::OnTriggerEnter(Collider& other) {
    if (Player::Instance && Player::Instance->AreaBlock.IsLocked()) return;
    if (other.AttachedRigidbody() && ShouldDetectCollision() && AreaManager::Instance)
        AreaManager::Instance->OnAreaEnter(*this);
}

void AreaTriggerCollider::OnTriggerExit(Collider& other) {
    if (other.AttachedRigidbody() && ShouldDetectCollision() && AreaManager::Instance)
        AreaManager::Instance->OnAreaExit(*this);
}

bool AreaTriggerCollider::ShouldDetectCollision() const {
    switch (m_waitCondition) {
        case WaitCondition::WaitForUnlockableToBeUnlocked: return !IsLocked();
        case WaitCondition::WaitForUnlockableToBeSeen: return HasBeenSeen();
        default: return true;
    }
}

bool AreaTriggerCollider::IsLocked() const { return m_unlockableToWaitFor && !m_unlockableToWaitFor->IsUnlocked(); }

bool AreaTriggerCollider::HasBeenSeen() const {
    if (m_unlockableToWaitFor) return !IsLocked() && m_unlockableToWaitFor->HasUnlockBeenSeen(SeenType::Seen);
    Logging::LogError(fmt::format("for {} Can't check if it has been seen since no unlockable has been selected",
                                  EnumName(m_areaType)));
    return true;
}

DESCRIBE_TYPE(AreaEnterExitCallback) {
    FIELD(m_areaType);
    FIELD(m_onAreaEntered);
    FIELD(m_onAreaExit);
}

void AreaEnterExitCallback::OnStart() {
    AreaManager::OnAreaEntered->Subscribe(this, &Self::AreaEntered);
    AreaManager::OnAreaExited->Subscribe(this, &Self::AreaExited);
}

void AreaEnterExitCallback::AreaEntered(AreaType area) {
    if (area == m_areaType) m_onAreaEntered.Raise();
}

void AreaEnterExitCallback::AreaExited(AreaType area) {
    if (area == m_areaType) m_onAreaExit.Raise();
}

DESCRIBE_TYPE(EnableInArea) { FIELD(m_areaList); }

void EnableInArea::AreaEntered(AreaType area) { Owner().SetActive(std::ranges::count(m_areaList, area) > 0); }

}  // namespace orvex
