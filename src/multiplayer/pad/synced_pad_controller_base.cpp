/*
 * Shows and hides the pad's model and triggers its animator, the part of opening and closing
 * common to the pad controllers. Closing takes two steps: Close only starts the animation, and the
 * model stays visible until CloseImmediately hides it.
 */
#include "multiplayer/pad/synced_pad_controller_base.h"

#include "engine/animation/animator/animator.h"
#include "multiplayer/pad/network_pad.h"
#include "multiplayer/players/network_hand.h"

namespace orvex {

namespace {

constexpr AnimatorId kOpen = "Open";
constexpr AnimatorId kClose = "Close";
constexpr AnimatorId kLeftHand = "LeftHand";

}  // namespace

DESCRIBE_TYPE(SyncedPadControllerBase) {
    FIELD(m_model).Required();
    FIELD(m_animator);
}

void SyncedPadControllerBase::PadSpawned() { CloseImmediately(true); }

void SyncedPadControllerBase::Open(NetworkHand& hand) {
    m_grabbedHand = hand;
    m_interactionHand = hand.OtherNetworkHand();
    m_model->SetActive(true);
    if (m_animator) {
        // Set before the trigger, so that the opening animation starts with the right side known.
        m_animator->SetBool(kLeftHand, hand.Side() == HandSide::Left);
        m_animator->SetTrigger(kOpen);
    }
    if (m_interactionHand && m_networkPad && !m_networkPad->IsProxy()) m_interactionHand->UnsetGrabbable();
}

void SyncedPadControllerBase::Close() {
    if (m_animator) m_animator->SetTrigger(kClose);
}

void SyncedPadControllerBase::CloseImmediately(bool /*init*/) {
    m_model->SetActive(false);
    Owner().SetLocalPose({}, Quat(1, 0, 0, 0));
}

}  // namespace orvex
