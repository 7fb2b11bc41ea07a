/*
 * Carries the pad from a grab to its return. A grab shows the screen on the holding hand, takes
 * over the other hand for poking and turns the input on. A release undoes this and starts a small
 * state machine that OnFrame steps: it waits, eases the pad to its return position, then raises
 * OnReleaseComplete, on which the storage slot takes the pad back. The screen is no child of the
 * pad after the start, so its pose is copied from the follow transform every late frame while
 * input is enabled.
 */
#include "ui/pad/device/pad_controller.h"

#include "analytics/analytics_service.h"
#include "analytics/events/ui_events.h"
#include "core/logging/logging.h"
#include "engine/animation/animator/animator.h"
#include "engine/text/text_graphic.h"
#include "platform/provider_base.h"
#include "player/hands/hand_skeleton.h"
#include "player/rig/player.h"
#include "progression/avatar/dummy_avatar_handler.h"
#include "ui/kit/text_label_custom.h"
#include "ui/pad/device/pad_hologram.h"
#include "ui/pad/device/pad_input.h"
#include "ui/pad/panels/pad_ui_controller.h"

namespace orvex {

namespace {

constexpr AnimatorId kLeftHandFlag = "LeftHand";
constexpr Vec3 kOutOfSight{0, -1000000, 0};
constexpr float kPreviewWarmUp = 0.1F;  // Seconds.

}  // namespace

DESCRIBE_TYPE(PadController) {
    FIELD(m_padUIController);
    FIELD(m_padCanvasTransform).Required();
    FIELD(m_inputDetection).Required();
    FIELD(m_padGrabbable);
    FIELD(m_padAnimator).Required();
    FIELD(m_pointerHandPose);
    FIELD(m_padReturnPosition);
    FIELD(m_releaseToStashDelay);
    FIELD(m_releaseToStashDuration);
    FIELD(m_releaseToStashEase);
    FIELD(m_onGrabbed);
    FIELD(m_onReleaseDelayStarted);
    FIELD(m_onReleaseStarted);
    FIELD(m_onReleaseCompleted);
    FIELD(m_hologram).Required();
    FIELD(m_buildInfoText);
}

bool PadController::InDetectionTrigger() const { return m_inputDetection->IsDetected; }

PadInput& PadController::Input() const { return *m_padInput; }

Ref<IGrabbable> PadController::Grabbable() const { return m_padGrabbable; }

void PadController::OnCreate() {
    // OnStart and the frame methods use this without a check, so the pad's object must carry a
    // PadInput.
    m_padInput = GetComponent<PadInput>();
    TextLabelCustomExtensions::CallAwakeOnAllTextCustomChildren(*this);
}

void PadController::OnStart() {
    if (m_buildInfoText) m_buildInfoText->SetText(Platform::ProviderBase::GetBuildVersionLabel());
    // From here on the pad's own movement no longer carries the screen, and OnDestroy has to
    // remove it separately.
    m_padCanvasTransform->SetParent(nullptr);
    // The opening at start-up may be refused, and then no release takes the screen away.
    if (!m_padInput->InputEnabled()) m_padCanvasTransform->SetPosition(kOutOfSight);
}

void PadController::OnEnable() {
    if (!m_padGrabbable) {
        return Logging::LogError(Owner().Name() + " Pad does not have an assigned Grabbable! Aborting", this);
    }
    m_padGrabbable->SetUngrabbable(true);
    m_padGrabbable->OnGrab.Subscribe(this, &PadController::OnGrab);
    m_padGrabbable->OnRelease.Subscribe(this, &PadController::OnRelease);
}

void PadController::OnDisable() {
    // A return that was waiting or under way is dropped here, so OnFrame does not resume it when
    // the pad is enabled again.
    m_releaseState = ReleaseState::Invalid;
    m_releaseTimer = 0;
    if (!m_padGrabbable) return;
    m_padGrabbable->OnGrab.Unsubscribe(this, &PadController::OnGrab);
    m_padGrabbable->OnRelease.Unsubscribe(this, &PadController::OnRelease);
    m_padGrabbable->SetUngrabbable(false);
}

void PadController::OnDestroy() {
    // A screen without a parent would outlive the pad. One that still has a parent is left to that
    // parent.
    if (m_padCanvasTransform && !m_padCanvasTransform->Parent()) DestroyImmediate(*m_padCanvasTransform);
}

void PadController::Open(IHand& hand) {
    // The object is made active before the grab because OnGrab is subscribed only in OnEnable.
    Owner().SetActive(true);
    hand.GrabObject(*m_padGrabbable);
}

void PadController::OnGrab(IGrabbable& /*grabbable*/, IHand& handGrabbed) {
    OnGrabStart.Raise();
    const bool inLeftHand = handGrabbed.Side() == HandSide::Left;
    m_currentFollowTransform = handGrabbed.PadFollowTransform();
    // The finger's first poke is measured from where the screen is shown, not from where it lay out of sight.
    FollowHoldingHand();
    // The hand that does not hold the pad pokes: held in the left, it is poked by the right.
    m_interactionHand = inLeftHand ? Player::Instance->RightHand() : Player::Instance->LeftHand();
    TakePokingHand();
    // The pad may be grabbed again during the delay or the move home. This stops MoveHome from
    // pulling it out of the hand.
    m_releaseState = ReleaseState::Invalid;
    m_padAnimator->SetBool(kLeftHandFlag, inLeftHand);
    m_onGrabbed.Raise();
    // Held through the delay and the move home, and released only at the end of MoveHome, so the
    // ghost stays hidden until the pad is back.
    m_hologram->m_disableHologram.Lock(this);
    if (DummyAvatarHandler::Instance) {
        DummyAvatarHandler::Instance->SetCameraActive(true);
        DummyAvatarHandler::Instance->DisableCameraAfterDelay(kPreviewWarmUp);
    }
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::PadOpened{});
}

void PadController::TakePokingHand() {
    IHand& hand = *m_interactionHand;
    // The hand is emptied before it is taken over, since it can grab nothing new until
    // GiveBackPokingHand.
    hand.ReleaseCurrentlyGrabbedObject(true);
    hand.TakeExternalControl(Owner());
    hand.SetPullingAndGrabbingEnabled(false);
    if (m_pointerHandPose) hand.Skeleton()->SetPoses(m_pointerHandPose, m_pointerHandPose);
    m_padInput->Enable(hand);
}

void PadController::GiveBackPokingHand() {
    // The member is emptied first, so a second call does nothing and listeners to the release
    // already find InteractionHand empty.
    const Ref<IHand> hand = std::exchange(m_interactionHand, nullptr);
    if (!hand) return;
    hand->Skeleton()->ResetPoses();
    hand->ReleaseExternalControl(Owner());
    // A dialog or a menu that lets go of the pad for the player keeps both hands empty while it is up.
    hand->SetPullingAndGrabbingEnabled(!(Player::Instance && Player::Instance->GrabBlock.IsLocked()));
}

void PadController::OnRelease() {
    GiveBackPokingHand();
    m_onReleaseDelayStarted.Raise();
    // While input is enabled, OnFrame counts open time instead of running the return, and
    // OnLateFrame would fetch the screen back from out of sight.
    m_padInput->Disable();
    m_releaseState = ReleaseState::Delay;
    m_releaseTimer = m_releaseToStashDelay;
    // The fixed starting pose of the move home. MoveHome blends from it each frame, not from the
    // pose of the frame before.
    m_releasedPosition = Owner().Position();
    m_releasedRotation = Owner().Rotation();
    m_padGrabbable->Freeze(true);
    m_padGrabbable->SetUngrabbable(true);
    m_padCanvasTransform->SetPosition(kOutOfSight);
    if (m_padUIController) m_padUIController->SwitchPanel(PadPanelType::Main);
    if (DummyAvatarHandler::Instance) DummyAvatarHandler::Instance->SetCameraActive(false);
    // The exchange also sets the count to zero, so the next opening is timed afresh.
    Analytics::AnalyticsService::EmitEvent(
        Analytics::Events::PadClosed{.timeSpentInPad = std::exchange(m_timeOpen, 0.0F)});
}

void PadController::OnFrame() {
    // Time spent teleporting is not counted. The branches below then do nothing either, since
    // OnGrab has set the state to Invalid.
    if (m_padInput->InputEnabled() && !(Player::Instance && Player::Instance->IsTeleporting())) {
        m_timeOpen += Time::Delta();
    } else if (m_releaseState == ReleaseState::Delay) {
        WaitOutDelay();
    } else if (m_releaseState == ReleaseState::Start) {
        MoveHome();
    }
}

void PadController::WaitOutDelay() {
    // The timer is tested before it is lowered, so the change comes one frame after it runs out.
    // With a delay of 1 and frames of 0.25 seconds, four frames bring it to 0 and the fifth starts
    // the move.
    if (m_releaseTimer > 0) {
        m_releaseTimer -= Time::Delta();
        return;
    }
    m_releaseTimer = m_releaseToStashDuration;
    m_onReleaseStarted.Raise();
    m_releaseState = ReleaseState::Start;
}

void PadController::MoveHome() {
    // The timer starts at the duration, so a duration of zero skips the division below and
    // completes at once, as does a missing return position.
    if (m_padReturnPosition && m_releaseTimer > 0) {
        m_releaseTimer -= Time::Delta();
        // With a duration of 1 and a first frame of 0.25 seconds, 0.75 is left and the ease is
        // evaluated at 0.25. A last frame that overshoots clamps to 0 left. The target is read
        // anew each frame, so a moving wrist is followed.
        const float left = Clamp01(m_releaseTimer / m_releaseToStashDuration);
        const float eased = Clamp01(EvaluateEase(m_releaseToStashEase, 1 - left));
        Owner().SetPose(glm::mix(m_releasedPosition, m_padReturnPosition->Position(), eased),
                        Lerp(m_releasedRotation, m_padReturnPosition->Rotation(), eased));
        return;
    }
    // Set before the events, so that a listener that disables the pad has the Invalid of OnDisable
    // stand.
    m_releaseState = ReleaseState::Complete;
    m_onReleaseCompleted.Raise();
    OnReleaseComplete.Raise();
    m_hologram->m_disableHologram.Release(this);
}

void PadController::OnLateFrame() {
    if (m_padInput->InputEnabled()) FollowHoldingHand();
}

void PadController::FollowHoldingHand() {
    if (!m_currentFollowTransform) return;
    m_padCanvasTransform->SetPose(m_currentFollowTransform->Position(), m_currentFollowTransform->Rotation());
}

}  // namespace orvex
