/*
 * Moves a wrist pad between resting on its anchor, being held open and flying home. The
 * grabbable's tick events set m_isOpen and m_isClosing; the network tick copies the open flag into
 * IsOpened, and the render step places the pad and then lets its model render. OnAnchor decides
 * whether the pad rests, and UpdatePoseImplied passes that answer to the network transform.
 * Spawning builds a model and subscribes to the events, and despawning undoes both, so the same
 * object can be spawned again.
 */
#include "multiplayer/pad/network_pad.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/animation/ease.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/scene/time.h"
#include "multiplayer/pad/synced_pad_controller_base.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_player.h"

namespace orvex {

using engine::net::NetworkTransform;

DESCRIBE_TYPE(NetworkPad) {
    FIELD(m_localTemplate).Required();
    FIELD(m_remoteTemplate).Required();
    FIELD(m_pointerHandPose);
    FIELD(m_padAnchor).Required();
    FIELD(m_networkPlayer);
    FIELD(m_braceletRenderers);
    FIELD(m_braceletsEffects);
    FIELD(m_holsterSound);
    FIELD(m_unholsterSound);
    OPERATION(ClosePad);
}

void NetworkPad::OnCreate() {
    m_grabbable = GetComponent<orvex::NetworkGrabbable>();
    m_networkTransform = GetComponent<NetworkTransform>();
    if (!m_networkPlayer) m_networkPlayer = GetComponentInParent<orvex::NetworkPlayer>(Inactive::Include);
    if (m_grabbable) m_grabbable->OnOtherHandUpdate = {this, &NetworkPad::OnOtherHandUpdate};
}

void NetworkPad::OnOtherHandUpdate(NetworkHand& /*hand*/, bool& interactionEnabled, Ref<HandPose>& relaxedPose,
                                   Ref<HandPose>& clenchedPose, bool& /*overrideBlendFactor*/, float& /*blendFactor*/) {
    // False only while the pad is open: during the flight home the hand can already grab again.
    interactionEnabled = !m_isOpen;
    // With one pose for both ends of the blend, squeezing the hand does not change the pointer.
    if (m_isOpen && m_pointerHandPose) relaxedPose = clenchedPose = m_pointerHandPose;
}

void NetworkPad::OnNetworkSpawned() {
    m_hasInputAuthority = HasInputAuthority();
    m_isProxy = IsProxy();
    // A reused object may have been despawned open or in flight, so these start afresh at each
    // spawn.
    m_isOpen = m_isClosing = false;
    m_closeRemainingTime = -1;
    m_currentHand = nullptr;
    const SyncedPadControllerBase& source = m_hasInputAuthority ? *m_localTemplate : *m_remoteTemplate;
    m_controller = &Instantiate(source, &Owner());
    // Must precede PadSpawned, since the owner's controller finds the player and the hands through
    // the pad.
    m_controller->SetNetworkPad(*this);
    m_controller->PadSpawned();
    if (m_networkTransform) m_networkTransform->SetInterpolationTarget(m_controller->Model());
    m_impliesPose = false;  // The transform clears its own flag at each spawn.
    UpdatePoseImplied();
    if (!m_grabbable) return;
    m_grabbable->OnTickGrab.Subscribe(this, &NetworkPad::HandleTickGrab);
    m_grabbable->OnTickRelease.Subscribe(this, &NetworkPad::HandleTickRelease);
}

void NetworkPad::OnNetworkDespawned(bool /*hasState*/) {
    if (m_grabbable) {
        m_grabbable->OnTickGrab.Unsubscribe(this, &NetworkPad::HandleTickGrab);
        m_grabbable->OnTickRelease.Unsubscribe(this, &NetworkPad::HandleTickRelease);
    }
    if (m_networkTransform) {
        // Cleared before the controller that supplied the target is destroyed.
        m_networkTransform->SetInterpolationTarget(nullptr);
        if (m_impliesPose) m_networkTransform->SetPoseImplied(false);
    }
    m_impliesPose = false;
    if (!m_controller) return;
    m_controller->PadDespawned();
    // A pooled player object is spawned again, and builds a new model then.
    Destroy(m_controller->Owner());
    m_controller = nullptr;
}

void NetworkPad::HandleTickGrab(orvex::NetworkGrabbable& /*grabbable*/, NetworkHand& hand) {
    // Still holds the answer from before this grab. It is false for a pad caught in its flight
    // home, which a watching peer then need not hold on the wrist.
    m_openedFromAnchor = m_impliesPose;
    m_isOpen = true;
    // A grab in mid flight cancels the flight; otherwise FlyBack would go on pulling the pad out
    // of the hand.
    m_isClosing = false;
    m_closeRemainingTime = -1;
    m_currentHand = hand;
    if (m_controller) m_controller->Open(hand);
    if (m_unholsterSound) m_unholsterSound->Play(AudioManager::Instance(), Owner().Position());
}

void NetworkPad::HandleTickRelease(orvex::NetworkGrabbable& /*grabbable*/) {
    m_isOpen = false;
    m_isClosing = true;
    m_closeRemainingTime = kCloseTime;
    // The start of the flight is fixed here, while FlyBack reads the anchor anew each frame
    // because the arm keeps moving.
    m_flyStartPosition = Owner().Position();
    m_flyStartRotation = Owner().Rotation();
    if (m_controller) m_controller->Close();
    m_currentHand = nullptr;
}

void NetworkPad::ClosePad() {
    if (!m_grabbable || !IsSpawned() || m_grabbable->CurrentState() != GrabbableState::Grabbed) return;
    const Ref<NetworkHand> hand = m_grabbable->CachedNetworkHand();
    if (!hand) return;
    // Tested first, so a host that also owns the pad lets go directly and sends itself no request.
    // The flags change later, in HandleTickRelease.
    if (HasStateAuthority()) {
        hand->UnsetGrabbable(*m_grabbable);
    } else if (HasInputAuthority()) {
        hand->RpcUnsetGrabbable();
    }
}

void NetworkPad::OnNetworkTick() {
    if (m_hasInputAuthority && m_networkTransform) {
        m_networkTransform->SetInterpolationSource(NetworkTransform::InterpolationSource::Predicted);
    }
    // A resimulated tick stands for an earlier moment, while m_isOpen holds the newest state, so
    // only forward ticks write it.
    if (Runner().IsForward() && !m_isProxy) IsOpened = m_isOpen;
    UpdatePoseImplied();
    // What the tick reads of a closed pad, as where its grab sounds, is where it rests now.
    if (m_impliesPose) PlaceOnAnchor();
}

void NetworkPad::OnNetworkRender() {
    // Asked again each frame, because on a watching peer OnAnchor depends on how far the view has
    // interpolated.
    UpdatePoseImplied();
    if (m_isClosing) {
        FlyBack(Time::Delta());
    } else if (OnAnchor()) {
        PlaceOnAnchor();
    }
    if (m_controller) m_controller->PadRender();
}

bool NetworkPad::OnAnchor() const {
    if (m_isClosing) return false;
    if (!m_isOpen) return true;
    if (m_isProxy && m_openedFromAnchor) {
        // Opened by the newest state, it stays on the wrist until the view reaches the grab: no state says where it
        // was.
        bool older = false, newer = false;
        float alpha = 0;
        // The newer of the two states around the view decides: with older false and newer true the
        // pad leaves the wrist. Without interpolation data the current value counts.
        return !(IsOpened.TryGetInterpolation(older, newer, alpha) ? newer : IsOpened.Get());
    }
    return false;
}

void NetworkPad::UpdatePoseImplied() {
    if (!m_networkTransform) return;
    if (OnAnchor()) {
        // Marked even when the transform's flag is already set, so that leaving the anchor goes
        // through the hand-over below.
        m_impliesPose = true;
        if (m_networkTransform->PoseImplied()) return;
        m_networkTransform->SetPoseImplied(true);
        if (m_networkTransform->InterpolationTarget()) {
            // An offset left by earlier interpolation would otherwise stay on the model while it
            // rests.
            m_networkTransform->InterpolationTarget()->SetLocalPose(kZero, Quat(1, 0, 0, 0));
        }
        return;
    }
    if (!m_impliesPose) return;
    m_impliesPose = false;
    // Taken from the anchor into a hand, it goes on with its pose implied by the grip.
    if (!m_grabbable || !m_grabbable->GripImpliesPose()) m_networkTransform->SetPoseImplied(false);
}

void NetworkPad::PlaceOnAnchor() { Owner().SetPose(m_padAnchor->Position(), m_padAnchor->Rotation()); }

void NetworkPad::FlyBack(float deltaTime) {
    m_closeRemainingTime -= deltaTime;
    const float remaining = m_closeRemainingTime / kCloseTime;
    // With 0.3 of the 0.6 seconds left, the ease gives 0.5 squared, so a quarter of the way is
    // covered: the pad starts slowly and lands fast.
    const float blend = EvaluateEase(Ease::InQuad, 1 - Clamp01(remaining));
    Owner().SetPose(Lerp(m_flyStartPosition, m_padAnchor->Position(), Clamp01(blend)),
                    Lerp(m_flyStartRotation, m_padAnchor->Rotation(), blend));
    // A long frame that takes the time below zero still lands, since the clamp makes the blend
    // exactly 1.
    if (blend < 1) return;
    m_isClosing = false;
    m_closeRemainingTime = -1;
    if (m_controller) m_controller->CloseImmediately(false);
    if (m_holsterSound) m_holsterSound->Play(AudioManager::Instance(), Owner().Position());
}

}  // namespace orvex
