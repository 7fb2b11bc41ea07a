/*
 * Applies a set of limits to the player's rig and later takes the same set back. m_isApplied pairs
 * the two calls, the locks are held in this object's name, and the grab distance is cached to be
 * restored. The flags are read again on release, so they must not change while the constraints are
 * applied. If a second object is set, the pad's grab and release events swap it with this one.
 */
#include "tutorial/scene/tutorial_constraint.h"

#include "platform/high_performance.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "player/rig/player.h"
#include "ui/pad/device/pad_controller.h"

namespace orvex {

DESCRIBE_TYPE(TutorialConstraint) {
    FIELD(m_disableMovement);
    FIELD(m_disableSnapTurn);
    FIELD(m_disableGrabbing);
    FIELD(m_disableUIInteraction);
    FIELD(m_disableForceGrab);
    FIELD(m_disabledForceGrabRange);
    FIELD(m_disableSettingsMenu);
    FIELD(m_disablePadHologram);
    FIELD(m_padReleased);
    FIELD(m_enableHighPerformanceMode);
    OPERATION(EnableConstraints);
    OPERATION(DisableConstraints);
}

void TutorialConstraint::EnableConstraints() {
    // A second run would cache the already shortened distance as the one to restore.
    if (std::exchange(m_isApplied, true)) return;
    m_rig = Player::Instance;
    if (m_enableHighPerformanceMode) HoldHighPerformance(*this, true);
    SetLocked(true);
    // Not taken back by DisableConstraints: rotation stays on afterwards.
    if (!m_disableSnapTurn) m_rig->m_movementController->m_enableRotation = true;
    if (m_disableForceGrab) {
        // The left hand's distance stands for both and is what both get back.
        m_cachedForceGrab = m_rig->LeftHand()->GrabMaxDistance();
        SetGrabDistance(m_disabledForceGrabRange);
    }
    if (m_padReleased) FollowPad();
}

void TutorialConstraint::DisableConstraints() {
    if (!std::exchange(m_isApplied, false)) return;
    // OnDestroy leads here too, and by then the rig, the pad or the platform provider may be gone.
    if (m_rig) {
        SetLocked(false);
        if (m_disableForceGrab) SetGrabDistance(m_cachedForceGrab);
    }
    if (m_pad) {
        m_pad->OnGrab.UnsubscribeAll(this);
        m_pad->OnRelease.UnsubscribeAll(this);
    }
    if (m_enableHighPerformanceMode && Platform::ProviderBase::Instance) HoldHighPerformance(*this, false);
}

void TutorialConstraint::SetLocked(bool locked) const {
    // A block is touched only if its flag is set. Lock and Release get the same key, this object,
    // so that they match.
    const auto set = [&](bool wanted, FeatureLock& block) {
        if (wanted) locked ? block.Lock(this) : block.Release(this);
    };
    set(m_disableMovement, m_rig->LocomotionBlock);
    set(m_disableSnapTurn, m_rig->SnapTurnBlock);
    set(m_disableGrabbing, m_rig->GrabBlock);
    set(m_disableUIInteraction, m_rig->UIInteractionBlock);
    set(m_disableSettingsMenu, m_rig->SettingsButtonBlock);
    // The grab block hides the hologram by itself.
    if (m_rig->m_padHologram) set(m_disablePadHologram && !m_disableGrabbing, m_rig->m_padHologram->m_disableHologram);
}

void TutorialConstraint::SetGrabDistance(float metres) const {
    m_rig->LeftHand()->SetGrabMaxDistance(metres);
    m_rig->RightHand()->SetGrabMaxDistance(metres);
}

void TutorialConstraint::FollowPad() {
    m_pad = m_rig->m_pad.As<PadController>()->m_padGrabbable;
    m_pad->OnGrab.Subscribe(this, &Self::OnPadGrab);
    m_pad->OnRelease.Subscribe(this, &Self::OnPadRelease);
    // The events report only later changes, so the present state is applied here. In a state other
    // than these two, both objects stay as they are until the next event.
    if (m_pad->CurrentState() == GrabbableState::Resting) OnPadRelease();
    if (m_pad->CurrentState() == GrabbableState::Grabbed) OnPadGrab();
}

void TutorialConstraint::ShowPadHeld(bool held) {
    if (!m_padReleased) return;
    // Hiding its own object does not lift the constraints, as there is no OnDisable here. The pad
    // subscriptions stay too, so the next grab can show it again.
    Owner().SetActive(held);
    m_padReleased->SetActive(!held);
}

}  // namespace orvex
