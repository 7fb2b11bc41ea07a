/*
 * Runs one draw of the string, from the moment a hand takes it until the hands go back to their
 * devices. EngageString claims the hand and puts an arrow in the socket. Draw then smooths the
 * controllers, aims the bow and measures the pull, and either ends the draw or gives the pull to
 * SetPullValue, which passes it to the arrow, the clip and the string hand. Release chooses
 * between a shot and a quiet return. The smoothed hand position lives across frames, so
 * EngageString must come before the first Draw.
 */
#include "audio/providers/single_audio_source.h"
#include "core/pools/object_pool.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/animation/tween/tweens.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"
#include "gameplay/weapons/bow/arrow.h"
#include "gameplay/weapons/bow/bow.h"
#include "player/hands/hand_skeleton.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

constexpr float kOverPullFrequency = 0.1F;
constexpr float kCreakDecayRate = 10;  // A second.

void SetTracked(ControllerInputBase& controller, bool tracked) {
    controller.AutoUpdatePosition = controller.AutoUpdateRotation = tracked;
}

void TurnTowardsDevice(const ControllerInputBase& controller, float share) {
    controller.Owner().SetLocalRotation(Slerp(controller.Owner().LocalRotation(), controller.GetRotation(), share));
}

void MoveTowardsDevice(const ControllerInputBase& controller, float share) {
    controller.Owner().SetLocalPosition(Lerp(controller.Owner().LocalPosition(), controller.GetPosition(), share));
    TurnTowardsDevice(controller, share);
}

}  // namespace

// The hand is claimed first, so a refusal leaves the bow as it was.
bool Bow::EngageString() {
    if (!m_stringHand->TakeExternalControl(Owner())) return false;
    const bool isLeft = m_stringController->m_handSide == HandSide::Left;
    m_stringHandParent = isLeft ? m_stringLeftHandParent : m_stringRightHandParent;

    HandSkeleton& skeleton = *m_stringHand->Skeleton();
    skeleton.SetPoses(m_stringHandRelaxedPose, m_stringHandClenchedPose);
    skeleton.OverrideBlendFactor = true;
    skeleton.m_manualBlendFactor = PullValue();
    m_lastStringGrabTime = Time::Now();
    // Smoothing starts at the device. Otherwise the hand would glide in from where the last draw
    // ended.
    m_lastStringHandPos = m_stringController->GetPosition();

    PlayStringSound();
    KillBowReset();
    SpawnArrow();
    Player::Instance->UIInteractionBlock.Lock(this);
    // The tween of the last shot also writes the pull, and would fight the new draw.
    m_stringTween.Kill();
    return true;
}

void Bow::SpawnArrow() {
    // A weak draw leaves its arrow in the socket, and the next draw uses it again.
    if (m_currentArrow) return;
    m_currentArrow = ObjectPool::GetObject(m_arrowTemplate, m_socket.Get());
    if (!m_currentArrow) return;
    m_currentArrow->Owner().SetLocalPose(m_arrowLocalPos, {});
    m_currentArrow->Initialise(m_bowHand->Side());
}

// The order matters: the pull is measured after the hands have moved and the bow has turned. Both
// releases come before SetPullValue, so Release judges the pull of the frame before.
void Bow::Draw() {
    FollowHands();
    AlignBow(Owner(), Owner().Up(), Owner().Up());
    AlignBow(m_bowController->Owner(), Owner().Right(), Owner().Up());
    m_unclampedPullValue = GetPull();

    if (m_stringController->GetButtonUp(LogicalButton::Interact)) return Release(false, true);
    // With 0.5 m from start to end, a pull of 1.12 is 0.06 m past the end, which is over the
    // default 0.05 and snaps the string.
    const float overPullDistance = m_currentDistanceBetweenStartAndEnd * (m_unclampedPullValue - 1);
    if (CanAutoRelease(overPullDistance)) return Release(true, true);
    if (m_unclampedPullValue > 1) VibrateForOverPull(overPullDistance);

    SetPullValue(Clamp01(m_unclampedPullValue));
    if (!m_stringHand->IsFree()) m_stringHand->Skeleton()->m_manualBlendFactor = PullValue();
    UpdatePullFeedback();
}

void Bow::FollowHands() {
    SetTracked(*m_stringController, false);
    // A rate of 10 over a frame of 0.02 s closes a fifth of the gap.
    const float stringShare = m_stringHandMotionSmoothing.Evaluate(PullValue()) * Time::Delta();
    m_lastStringHandPos = Lerp(m_lastStringHandPos, m_stringController->GetPosition(), stringShare);
    TurnTowardsDevice(*m_stringController, stringShare);
    // SetPullValue left this object on the string in the last frame, so the smoothed position is
    // kept in a field and put back before the pull is measured.
    m_stringController->Owner().SetLocalPosition(m_lastStringHandPos);

    MoveTowardsDevice(*m_bowController, m_bowHandMotionSmoothing.Evaluate(PullValue()) * Time::Delta());
}

// The turn is the difference between the bow's present rotation and the one that looks along the
// aim, so `affected` keeps its angle to the bow. For the bow itself this comes down to the look
// rotation.
void Bow::AlignBow(Object& affected, Vec3 planeNormal, Vec3 up) const {
    const Vec3 aim = ProjectOnPlane(Owner().Position() - m_stringController->Owner().Position(), planeNormal);
    affected.SetRotation(LookRotation(aim, up) * Inverse(Owner().Rotation()) * affected.Rotation());
}

// Projects the hand onto the line of the draw, so moving sideways changes nothing. With a 0.5 m
// draw and the hand 0.6 m along it, 0.3 / 0.25 gives 1.2. Start and end must not coincide.
float Bow::GetPull() const {
    const Vec3 draw = m_end->Position() - m_start->Position();
    return Dot(draw, m_stringController->Owner().Position() - m_start->Position()) / LengthSquared(draw);
}

bool Bow::CanAutoRelease(float overPullDistance) const {
    return m_autoReleaseEnabled && overPullDistance > m_overPullDistanceReleaseThreshold;
}

void Bow::VibrateForOverPull(float overPullDistance) {
    // At the default threshold, 0.02 m too far gives 0.8. The snap keeps this to 2 at most;
    // without auto release the distance has no end, hence the clamp.
    float amplitude = 2 * overPullDistance / m_overPullDistanceReleaseThreshold;
    if (!m_autoReleaseEnabled) amplitude = std::min(amplitude, m_nonAutoReleaseVibrateClamp);
    m_stringController->Vibrate(VibrationSettingsSimple{.m_frequency = kOverPullFrequency, .m_amplitude = amplitude});
}

void Bow::UpdatePullFeedback() {
    // Compared with the pull at the last creak, not the last frame, so a slow draw still adds up
    // to one.
    if (std::abs(m_previousPullValue - PullValue()) > m_arrowPullVibrateIncrement) {
        m_previousPullValue = PullValue();
        m_stringController->Vibrate(m_pullStringVibration);
        m_stringAudioSource->SetVolume(m_stretchVolumeRange.m_max);
        m_stringAudioSource->SetPitch(m_stretchPitchRange.GetLerp(PullValue()));
        m_currentStringLoopCooldown = m_stringSoundCooldown;
        return PlayStringSound();
    }
    // The creak stays loud for the cooldown, then fades towards the minimum while the string is
    // held still.
    if (m_currentStringLoopCooldown > 0) {
        m_currentStringLoopCooldown -= Time::Delta();
    } else {
        m_stringAudioSource->SetVolume(
            Lerp(m_stringAudioSource->Volume(), m_stretchVolumeRange.m_min, Time::Delta() * kCreakDecayRate));
    }
    if (PullValue() < m_stringSoundResetPullThreshold) StopStringSound();
}

void Bow::SetPullValue(float value) {
    m_pullValue = value;
    if (m_currentArrow) {
        m_currentArrow->SetCurrentPullValue(m_pullCurve.Evaluate(value));
        if (m_autoReleaseEnabled) {
            SetGlow(m_lineGradient.Evaluate(m_unclampedPullValue / (1 + m_overPullDistanceReleaseThreshold)));
        }
    }
    // The clip is the full draw, so a shorter range plays less of it: at 0.8, a pull of 0.5
    // samples it at 0.4.
    m_animation->Sample(*m_animation->Clip(), m_currentPullingRangePercentage * value);
    // Once the draw is over this is skipped, so the string can spring back without dragging the
    // hand along.
    if (m_isPulling && m_stringController) {
        m_stringController->Owner().SetPose(m_stringHandParent->Position(), m_stringHandParent->Rotation());
    }
}

void Bow::SetGlow(Color color) { m_bowString->OwnMaterial().SetColor("_EmissionColor", color); }

void Bow::Release(bool snappedString, bool immediatelyResetHands) {
    StopStringSound();
    if (!Player::Instance || !m_bowHand || !m_stringHand) {  // The rig has gone.
        // Cleared before SetPullValue, which would otherwise still try to place the string hand.
        m_isPulling = false;
        return SetPullValue(0);
    }
    Player::Instance->UIInteractionBlock.Release(this);
    m_stringHand->ReleaseExternalControl(Owner());
    m_stringHand->Skeleton()->ResetPoses();
    m_stringHand->Skeleton()->OverrideBlendFactor = false;

    const bool wasHeldLongEnough = Time::Now() - m_lastStringGrabTime > m_minPullTime;
    // With the defaults, a pull of 0.3 shoots after 0.2 s but not after 0.1 s, while 0.6 shoots in
    // both cases and 0.1 in neither.
    if (PullValue() > m_minPullStrength && (wasHeldLongEnough || PullValue() > m_fastMinPullStrength)) {
        // The arrow leaves m_currentArrow before the string springs back, so the tween's pulls
        // neither reach it nor relight the glow.
        FireArrow(snappedString);
        ReleaseString();
    } else {
        SetPullValue(0);
    }
    m_isPulling = false;

    if (immediatelyResetHands) return ResetHandsNow();
    m_bowHandResetRoutine = StartRoutine(ResetBowHand(m_handResetDelay, m_handResetTime));
    m_stringHandResetRoutine = StartRoutine(ResetStringHand(0, m_handResetTime));
}

void Bow::FireArrow(bool snappedString) {
    const Ref<Arrow> arrow = std::exchange(m_currentArrow, nullptr);
    if (!arrow) return;
    arrow->Fire();
    m_bowController->Vibrate(m_fireArrowVibration);
    m_stringController->Vibrate(snappedString ? m_snapStringVibration : m_releaseStringVibration);
    TriggerOnArrowFired();
}

void Bow::ReleaseString() {
    SetGlow(kBlack);
    m_stringTween = Tweens::Float(*this, PullValue(), 0, m_stringReleaseAnimTime, [this](float value) {
                        // An elastic ease swings past its target, here below 0, where there is no
                        // pull.
                        SetPullValue(Clamp01(value));
                    }).SetEase(Ease::OutElastic);
}

void Bow::ResetHandsNow() {
    m_bowController->AutoUpdateRotation = true;
    // While the bow is still held, its hand snaps to the device and the bow takes back its grabbed
    // rotation, which undoes the turns of AlignBow.
    if (m_grabbable->CurrentState() != GrabbableState::Resting) {
        m_bowController->Owner().SetLocalRotation(m_bowController->GetRotation());
        Owner().SetLocalEuler(m_grabbable->m_parentedLocalRotation);
    }
    SetTracked(*m_stringController, true);
}

Routine Bow::ResetBowHand(float delay, float time) {
    m_bowController->AutoUpdateRotation = false;
    co_await Seconds(delay);
    for (float timer = time; timer > 0; timer -= Time::Delta()) {
        // The share grows from 0 and applies to what is left of the turn: with 0.05 s of 0.2 s to
        // go it is 0.75. Tracking closes the rest, and a time of 0 skips the loop and its
        // division.
        TurnTowardsDevice(*m_bowController, 1 - timer / time);
        co_await NextFrame();
    }
    m_bowController->AutoUpdateRotation = true;
}

Routine Bow::ResetStringHand(float delay, float time) {
    SetTracked(*m_stringController, false);
    co_await Seconds(delay);
    for (float timer = time; timer > 0; timer -= Time::Delta()) {
        MoveTowardsDevice(*m_stringController, 1 - timer / time);
        co_await NextFrame();
    }
    SetTracked(*m_stringController, true);
}

// A stopped routine doesn't reach its last line, so tracking is turned back on here in its place.
void Bow::KillBowReset() {
    if (m_bowHandResetRoutine) m_bowController->AutoUpdateRotation = true;
    if (m_stringHandResetRoutine) SetTracked(*m_stringController, true);
    m_bowHandResetRoutine.Stop();
    m_stringHandResetRoutine.Stop();
}

}  // namespace orvex
