/*
 * Lets a hand grip a fixed point and turns the tracked controller's movement along a line into a
 * value for an animator, a looping sound and events. While nothing is gripped, OnFrame offers the
 * grip to the nearer hand; afterwards it checks buttons and drift, then has FollowHand work out
 * the value. OnLateFrame pins the visible hand to the grip point, so the real hand's place must
 * come from tracking, through RealHandPosition, and not from the controller's object. Grip takes
 * control of the hand and ReleaseHand gives it back, whether the player lets go, drifts off, grabs
 * the wrist pad or this component is disabled.
 */
#include "player/grabbing/grabbable_interaction.h"

#include "audio/providers/single_audio_source.h"
#include "audio/sounds/sound.h"
#include "engine/animation/animator/animator.h"
#include "engine/audio/audio_source.h"
#include "player/hands/hand_skeleton.h"
#include "player/rig/player.h"
#include "player/rig/wrist_pad.h"

namespace orvex {
namespace {

constexpr float kWarningFrequency = 0.1F;
// Multiplied by the frame time to give a Lerp share: a frame of 0.02 s closes 0.2 of the gap to
// the target volume.
constexpr float kVolumeFollowRate = 10;  ///< Per second.

void MoveToTrackedPose(ControllerInputBase& controller) {
    controller.Owner().SetLocalPose(controller.GetPosition(), controller.GetRotation());
}

}  // namespace

// The required references are used without a null check; the others are tested first or handed on
// as they are.
DESCRIBE_TYPE(GrabbableInteraction) {
    FIELD(m_handParentTransformLeft).Required();
    FIELD(m_handParentTransformRight).Required();
    FIELD(m_handleTransform);
    FIELD(m_grabThreshold);
    FIELD(m_highlight);
    FIELD(m_grabbedHandPose);
    FIELD(m_canBeReleasedByPlayer);
    FIELD(m_releaseThreshold);
    FIELD(m_releaseVibrationCurve);
    FIELD(m_returnToDefaultPosition);
    FIELD(m_returnDuration);
    FIELD(m_returnCurve);
    FIELD(m_animator);
    FIELD(m_animationParameter);
    FIELD(m_minPosition).Required();
    FIELD(m_maxPosition).Required();
    FIELD(m_loopingSound);
    FIELD(m_loopingSoundSingleAudioSource);
    FIELD(m_loopingSoundRange);
    FIELD(m_minValue);
    FIELD(m_maxValue);
    FIELD(m_defaultValueThreshold);
    FIELD(m_onlyIncreaseValue);
    FIELD(m_useMaxValueEvent);
    FIELD(m_maxValueThreshold);
    FIELD(m_onMaxValueReached);
    FIELD(m_useMinValueEvent);
    FIELD(m_minValueThreshold);
    FIELD(m_onMinValueReached);
    FIELD(m_useIncreaseValueEvent);
    FIELD(m_increaseValueThreshold);
    FIELD(m_onIncreaseValueReached);
    FIELD(m_debugHandPositionDisplay);
    OPERATION(ReleaseHand);
    OPERATION(DebugResetAnimatorValue);
}

// Both ends are read once, in world space, so moving them later does not change how the value is
// measured.
void GrabbableInteraction::OnStart() { m_handMovementLine = {m_minPosition->Position(), m_maxPosition->Position()}; }

void GrabbableInteraction::OnDisable() {
    WatchPad(nullptr);
    if (m_isGrabbed) ReleaseHand();
}

// OnFrame calls this again and again, so an unchanged pad must return early or PadGrabbed would be
// subscribed repeatedly. Null only unsubscribes.
void GrabbableInteraction::WatchPad(const Ref<IWristPad>& pad) {
    if (pad == m_watchedPad) return;
    if (m_watchedPad) m_watchedPad->OnGrabStart.Unsubscribe(this, &GrabbableInteraction::PadGrabbed);
    m_watchedPad = pad;
    if (pad) pad->OnGrabStart.Subscribe(this, &GrabbableInteraction::PadGrabbed);
}

void GrabbableInteraction::PadGrabbed() {
    if (m_isGrabbed) ReleaseHand();
}

void GrabbableInteraction::OnFrame() {
    // Has to come first, because the code below uses the hand and the player without checking
    // them.
    if (m_isGrabbed && (!m_grabbingHand || !Player::Instance)) ReleaseHand();
    WatchPad(Player::Instance ? Player::Instance->m_pad : nullptr);

    if (m_isGrabbed) {
        if (m_highlight) m_highlight->SetActive(false);
        const ControllerInputBase& controller = *m_grabbingHand->Controller();
        const bool isPressed =
            controller.GetButton(LogicalButton::Interact) || controller.GetButton(LogicalButton::Hold);
        if (m_canBeReleasedByPlayer && !isPressed) ReleaseHand();
    } else {
        OfferGrip();
    }
    // Tested again because the branches above may have ended or begun a grip; a new one is
    // followed in the same frame.
    if (m_isGrabbed && KeepGrip()) FollowHand();
}

// Each hand is measured to its own grip point, in squared metres. With a threshold of 0.4 and
// distances of 0.3 and 0.5, 0.09 is within 0.16 and the first hand is chosen. Equal distances give
// no hand.
Ref<IHand> GrabbableInteraction::PotentialGrabbingHand() const {
    if (!Player::Instance) return nullptr;
    const Ref<IHand> left = Player::Instance->LeftHand();
    const Ref<IHand> right = Player::Instance->RightHand();
    const float toLeft = DistanceSquared(left->Transform().Position(), m_handParentTransformLeft->Position());
    const float toRight = DistanceSquared(right->Transform().Position(), m_handParentTransformRight->Position());
    if (toLeft == toRight || std::min(toLeft, toRight) > Square(m_grabThreshold)) return nullptr;
    return toRight < toLeft ? right : left;
}

void GrabbableInteraction::OfferGrip() {
    const Ref<IHand> hand = PotentialGrabbingHand();
    // Nearness alone lights the highlight; the hand need not be free or pressing anything.
    if (m_highlight) m_highlight->SetActive(static_cast<bool>(hand));
    if (hand && hand->IsFree() && hand->InteractOrHoldDown()) Grip(*hand);
}

void GrabbableInteraction::Grip(IHand& hand) {
    m_returning.Stop();
    m_grabbingHand = hand;
    m_handParentTransform = hand.Side() == HandSide::Right ? m_handParentTransformRight : m_handParentTransformLeft;
    hand.Controller()->Owner().SetPosition(m_handParentTransform->Position());
    // Taking this offset off later makes the value start at the grip point, wherever the real hand
    // was. If the hand grips 0.1 m further along the line, that 0.1 m is subtracted from its later
    // positions too.
    m_grabOffset = RealHandPosition() - m_handParentTransform->Position();

    hand.Skeleton()->SetPoses(m_grabbedHandPose, m_grabbedHandPose);
    hand.SetPullingAndGrabbingEnabled(false);
    hand.TakeExternalControl(Owner());
    if (m_loopingSound && m_loopingSoundSingleAudioSource) {
        m_loopingSound->Play(m_loopingSoundSingleAudioSource, Owner().Position());
        // Starts silent; UpdateLoopingSound raises the volume as the value changes.
        m_loopingSoundSingleAudioSource->SetVolume(0);
    }
    m_isGrabbed = true;
}

Vec3 GrabbableInteraction::RealHandPosition() const {
    return Player::Instance->TrackingSpace()->TransformPoint(m_grabbingHand->Controller()->GetPosition());
}

bool GrabbableInteraction::KeepGrip() {
    ControllerInputBase& controller = *m_grabbingHand->Controller();
    const Vec3 realHand = RealHandPosition();
    if (m_debugHandPositionDisplay) {
        m_debugHandPositionDisplay->SetPose(realHand,
                                            Player::Instance->TrackingSpace()->Rotation() * controller.GetRotation());
    }

    // Compares the pinned controller object with the tracked position. Both drift and limit are
    // squares: 0.25 m of drift at a threshold of 0.5 m gives 0.0625 / 0.25, so the curve is read
    // at 0.25.
    const float drift = DistanceSquared(controller.Owner().Position(), realHand);
    const float limit = Square(m_releaseThreshold);
    if (drift > 0) {
        controller.Vibrate(VibrationSettingsSimple{kWarningFrequency, m_releaseVibrationCurve.Evaluate(drift / limit)});
    }
    // If the player may not release, drift still vibrates but does not break the grip.
    if (m_canBeReleasedByPlayer && drift > limit) {
        ReleaseHand();
        return false;
    }
    controller.AutoUpdatePosition = false;
    return true;
}

float GrabbableInteraction::GetGrabValue() {
    if (m_grabbingHand && Player::Instance) {
        // Without a hand the raw value is left as it was, so callers get the last one.
        m_currentRawGrabValue = Geometry3D::PercentageOnLine(m_handMovementLine, RealHandPosition() - m_grabOffset);
    }
    return LerpUnclamped(m_minValue, m_maxValue, m_currentRawGrabValue);
}

void GrabbableInteraction::FollowHand() {
    m_currentGrabValue = GetGrabValue();
    // With m_onlyIncreaseValue the previous value acts as a high-water mark: after 0.6, a hand
    // back at 0.4 changes nothing in the animator until it passes 0.6 again.
    const bool isStuck = m_onlyIncreaseValue && m_currentGrabValue <= m_previousGrabValue;
    if (m_loopingSoundSingleAudioSource) UpdateLoopingSound(isStuck);
    if (isStuck) return;

    SetAnimatorValue(m_currentGrabValue);
    FireEvents();
    // Set last, because the sound and the events compare the new value with the old one.
    m_previousGrabValue = m_currentGrabValue;
}

void GrabbableInteraction::UpdateLoopingSound(bool isStuck) {
    const float change = std::abs(m_currentGrabValue - m_previousGrabValue);
    const float target = isStuck ? 0 : m_loopingSoundRange.GetNormalizedValueInRange(change);
    SingleAudioSource& source = *m_loopingSoundSingleAudioSource;
    source.SetVolume(Lerp(source.Volume(), target, Time::Delta() * kVolumeFollowRate));
}

// The exchange stands last in each condition, so a flag is set only when its event fires. With the
// default thresholds, the maximum event fires at 0.95, stays quiet on a second visit from 0.5, and
// can fire again after the value has been at 0.05.
void GrabbableInteraction::FireEvents() {
    const float value = m_currentGrabValue;
    if (m_useMaxValueEvent && value > m_maxValueThreshold && !std::exchange(m_triggeredMaxEvent, true)) {
        m_onMaxValueReached.Raise();
    }
    if (m_useMinValueEvent && value < m_minValueThreshold && !std::exchange(m_triggeredMinEvent, true)) {
        m_onMinValueReached.Raise();
    }
    // Measures from the value at the last firing: with a threshold of 0.1 and a start at 0, it
    // fires at 0.15, not at 0.2, and again at 0.26.
    if (m_useIncreaseValueEvent && value > m_previousGrabValue &&
        std::abs(value - m_previousIncreaseGrabValue) > m_increaseValueThreshold) {
        m_previousIncreaseGrabValue = value;
        m_onIncreaseValueReached.Raise();
    }
    if (std::abs(value) < m_defaultValueThreshold) m_triggeredMaxEvent = m_triggeredMinEvent = false;
}

void GrabbableInteraction::OnLateFrame() {
    if (!m_isGrabbed || !m_grabbingHand) return;
    ControllerInputBase& controller = *m_grabbingHand->Controller();
    if (m_handleTransform) {
        // Puts the hand back at its tracked pose for a moment, so that its real facing can be read
        // before it is pinned again below.
        MoveToTrackedPose(controller);
        const Vec3 up = m_handleTransform->Up();
        // Dropping the part along the handle's up leaves a turn about that axis, without tilt.
        const Vec3 facing = ProjectOnPlane(m_grabbingHand->Skeleton()->m_rootBone->Forward(), up);
        m_handleTransform->LookAt(m_handleTransform->Position() + facing, up);
    }
    // Read after the handle has turned, so a grip point parented to the handle is up to date.
    controller.Owner().SetPose(m_handParentTransform->Position(), m_handParentTransform->Rotation());
}

// Also works when the hand is already gone; then the state and the sound are reset and nothing is
// given back.
void GrabbableInteraction::ReleaseHand() {
    m_isGrabbed = m_triggeredMaxEvent = m_triggeredMinEvent = false;
    if (m_loopingSoundSingleAudioSource) m_loopingSoundSingleAudioSource->Source().m_source->Stop();
    if (m_grabbingHand) GiveHandBack();
    m_grabbingHand = nullptr;
    // Stops an earlier return first, so that two routines never write the animator parameter
    // together.
    m_returning.Stop();
    if (m_returnToDefaultPosition) m_returning = StartRoutine(ReturnToDefault());
}

void GrabbableInteraction::GiveHandBack() {
    ControllerInputBase& controller = *m_grabbingHand->Controller();
    controller.AutoUpdatePosition = controller.AutoUpdateRotation = true;
    controller.CancelVibration();
    // Undoes the pinning at once, before the hand gets its own control back.
    MoveToTrackedPose(controller);
    m_grabbingHand->ReleaseExternalControl(Owner());
    m_grabbingHand->SetPullingAndGrabbingEnabled(true);
    m_grabbingHand->Skeleton()->ResetPoses();
}

Routine GrabbableInteraction::ReturnToDefault() {
    for (float timer = 0; timer < m_returnDuration;) {
        timer += Time::Delta();
        // Scales the last value down: from 0.8, a curve reading of 0.5 gives 0.4. The curve must
        // reach 1 at its end for the animator to finish at 0.
        SetAnimatorValue(m_currentGrabValue * (1 - m_returnCurve.Evaluate(Clamp01(timer / m_returnDuration))));
        co_await NextFrame();
    }
}

void GrabbableInteraction::SetAnimatorValue(float value) {
    if (m_animator) m_animator->SetFloat(m_animationParameter, value);
}

void GrabbableInteraction::DebugResetAnimatorValue() {
    // The previous value must be cleared too, or with m_onlyIncreaseValue anything below the old
    // peak would still count as stuck.
    m_currentGrabValue = m_previousGrabValue = m_previousIncreaseGrabValue = 0;
    SetAnimatorValue(0);
}

}  // namespace orvex
