/*
 * Moves an object through its states: resting, flying to a hand, grabbed or ungrabbable. `Pull`
 * starts a routine that sets the object's pose frame by frame until it arrives or `Grab` cuts it
 * short. `Grab` removes the rigid body and hangs the object on the hand's root bone, and `OnFrame`
 * then samples its motion. `Release` detaches it, sets up a body again and throws it with the
 * averaged samples, so the velocity histories link the hold to the throw.
 */
#include "player/grabbing/grabbable.h"

#include "analytics/analytics_service.h"
#include "analytics/events/application_events.h"
#include "audio/providers/audio_manager.h"
#include "audio/providers/single_audio_source.h"
#include "audio/sounds/sound.h"
#include "core/pools/pooled_object.h"
#include "core/utility/math_utils.h"
#include "engine/physics/rigidbody.h"
#include "platform/game_status.h"
#include "player/hands/hand.h"
#include "player/hands/hand_skeleton.h"

namespace orvex {
namespace {

/// The world rotation of a child with that local rotation. Under a mirrored parent it is not simply their product.
Quat RotationUnder(const Object& parent, Quat local) {
    return parent.Rotation() * parent.InverseTransformRotation(parent.Rotation() * local);
}

/// Only in the hub.
template <class AnalyticsEvent>
void Report(const Grabbable& grabbable) {
    const Ref<Platform::IAreaStatus> areas = Platform::IAreaStatus::Instance;
    if (!areas) return;
    AnalyticsEvent event{.areaName = areas->CurrentArea(), .objectName = grabbable.Name(), .hand = "N/A"};
    // Read from the grabbable itself, so `Grab` reports after the hand is set and `Release` before
    // it is cleared.
    if (grabbable.m_holdingHand) event.hand = grabbable.m_holdingHand->Side();
    Analytics::AnalyticsService::EmitEvent(event);
}

}  // namespace

DESCRIBE_TYPE(Grabbable::ScaleModifier) {
    FIELD(m_transform).Required();
    FIELD(m_setOpposingSignOn);
    FIELD(m_resetScaleOnRelease);
}

DESCRIBE_TYPE(Grabbable) {
    FIELD(m_allowedHand);
    FIELD(m_spawnPivot);
    FIELD(m_overrideAnalyticName);
    FIELD(m_analyticName);
    FIELD(m_parentedLocalPosition);
    FIELD(m_parentedLocalRotation);
    FIELD(m_parentedLocalScale);
    FIELD(m_transformsInversed);
    FIELD(m_vibrateOnGrab);
    FIELD(m_grabVibration);
    FIELD(m_grabbedHandPose);
    FIELD(m_mass);
    FIELD(m_maxRevolutionsPerSecond);
    FIELD(m_highlightObject);
    FIELD(m_canBeStashed);
    FIELD(m_maxPullDistance);
    FIELD(m_travelSpeed);
    FIELD(m_velocityPercentWhenNoGrab);
    FIELD(m_travelEaseType);
    FIELD(m_travelTimeBounds);
    FIELD(m_releaseVelocityScale);
    FIELD(m_releaseAngularVelocityScale);
    FIELD(m_velocityAveragingFrameCount);
    FIELD(m_onGrabSound);
    FIELD(m_onReleaseSound);
    FIELD(m_pullingSound);
    FIELD(m_onStashSound);
    FIELD(m_onUnstashSound);
    FIELD(m_onUnstashOverlaySound);
    FIELD(m_singleAudioSource);
    FIELD(m_idleLoopObj);
    OPERATION(Freeze);
    OPERATION(SetUngrabbable);
    OPERATION(SetIdleLoopActive);
    OPERATION(Destroy);
}

void Grabbable::Check(Faults& faults) const {
    // `Pull` asks the source for its position without testing it.
    if (m_pullingSound && !m_singleAudioSource) faults.emplace_back("a pulling sound needs m_singleAudioSource");
}

void Grabbable::OnCreate() {
    m_name = m_overrideAnalyticName ? m_analyticName : Owner().Name();
    TryAssignComponentReferences();
    m_pooledObject = GetComponent<orvex::PooledObject>();
    m_velocityHistory = m_angularVelocityHistory = Vector3History(m_velocityAveragingFrameCount);
    Highlight(nullptr, false);
}

void Grabbable::OnDestroy() {
    // The hand may have moved on to something else, so it is told to drop its object only if that
    // is still this one.
    if (m_holdingHand && m_holdingHand->CurrentGrabbedObject() == this) m_holdingHand->RemoveCurrentlyGrabbedObject();
}

void Grabbable::Destroy() {
    m_state = State::Ungrabbable;
    Owner().SetActive(false);
    // Qualified, because inside the class the bare name finds this method.
    engine::Destroy(Owner());
}

void Grabbable::TryAssignComponentReferences() { m_rigidbody = GetComponent<engine::Rigidbody>(); }

Ref<IHand> Grabbable::CurrentHand() const { return m_holdingHand; }

bool Grabbable::IsAllowedHand(const Hand& hand) const {
    return m_allowedHand == HandSide::Any || m_allowedHand == hand.Side();
}

// A held object has no rigid body, as `SetGrabbableInHand` destroys it. Its velocity then comes
// from the history that `OnFrame` fills.
Vec3 Grabbable::InstantVelocity() const { return m_rigidbody ? m_rigidbody->Velocity() : m_velocityHistory.Current(); }

Vec3 Grabbable::GetSpawnPosition(const Object& spawnTransform) const {
    return GetSpawnPosition(spawnTransform.Position(), spawnTransform.Rotation());
}

Vec3 Grabbable::GetSpawnPosition(Vec3 spawnPosition, Quat spawnRotation) const {
    // Shifts the object so that its pivot, not its origin, lands on the spawn point. With an
    // unscaled object, no rotation and a pivot directly under it at (0, 0.1, 0), a spawn point at
    // (0, 1, 0) gives (0, 0.9, 0).
    return m_spawnPivot ? spawnPosition - spawnRotation * m_spawnPivot->LocalPosition() : spawnPosition;
}

void Grabbable::Freeze(bool freezing) {
    if (m_rigidbody) {
        // The speculative mode stays after unfreezing, until `SetupRigidbody` sets the continuous
        // one on release.
        m_rigidbody->SetCollisionDetectionMode(CollisionDetection::ContinuousSpeculative);
        m_rigidbody->SetKinematic(freezing);
    }
    if (freezing) m_state = State::Resting;
}

void Grabbable::SetIdleLoopActive(bool active) {
    if (m_idleLoopObj) m_idleLoopObj->SetActive(active);
}

void Grabbable::Highlight(Hand* hand, bool highlight) {
    if (m_highlightObject) {
        m_highlightObject->SetActive(highlight);
        OnObjectHighlightToggled->Raise(*this, highlight);
        OnHighlightToggled.Raise(*this, hand, highlight);
    }
    // Kept even without a highlight object, although the events are raised only with one. Their
    // handlers still see the former hand here.
    m_highlightingHand = hand;
}

// Flying to a hand

void Grabbable::Pull(Hand& hand) {
    // Comes first: two flights would fight over the pose, and this also clears `m_pullingHand`,
    // which the next line sets.
    KillFlyRoutine();
    m_pullingHand = hand;
    if (m_pullingSound) m_pullingSound->Play(m_singleAudioSource, m_singleAudioSource->Owner().Position());
    OnObjectPulled->Raise(*this, hand);
    if (m_rigidbody) m_rigidbody->SetKinematic(false);
    OnPull.Raise(*this, hand);
    m_flyToHandRoutine = StartRoutine(FlyToHand(hand));
}

Routine Grabbable::FlyToHand(Ref<Hand> hand) {
    const Ref<Object> root = hand->Skeleton()->m_rootBone;
    m_state = State::FlyingToHand;
    m_lastPullStartPosition = Owner().Position();
    m_lastPullStartRotation = Owner().Rotation();
    const float distance = Distance(m_lastPullStartPosition, root->TransformPoint(m_parentedLocalPosition));
    // At a speed of 10, a distance of 3 takes 0.3 s; with bounds of 0.1 and 0.25 it is cut to 0.25
    // s.
    m_lastFlightPathDuration = Clamp(distance / m_travelSpeed, m_travelTimeBounds.m_min, m_travelTimeBounds.m_max);
    if (Owner().Parent()) Owner().SetParent(nullptr);

    // The target is read anew in each pass, so the flight follows a moving hand. It ends early if
    // the root bone is gone.
    for (float remaining = m_lastFlightPathDuration; root;) {
        remaining -= Time::Delta();
        // With 0.1 s of 0.4 s left, the share before easing is 0.75. Testing `remaining` first
        // makes the last pass end on exactly 1 and avoids dividing by a duration of zero.
        const float share =
            EvaluateEase(m_travelEaseType, remaining > 0 ? 1 - remaining / m_lastFlightPathDuration : 1);
        const Quat gripRotation = RotationUnder(*root, FromEuler(m_parentedLocalRotation));
        Owner().SetPose(Lerp(m_lastPullStartPosition, root->TransformPoint(m_parentedLocalPosition), share),
                        Slerp(m_lastPullStartRotation, gripRotation, share));
        if (m_rigidbody) m_rigidbody->SetVelocity(kZero);  // Or gravity would drag it ever further off its path.
        if (remaining <= 0) break;
        co_await NextFrame();
    }
    // Reached only when nothing has grabbed the object in flight, since `Grab` stops the routine.
    GracefullyStopPulling();
}

void Grabbable::GracefullyStopPulling() {
    if (m_rigidbody) {
        const Vec3 direction = Normalized(Owner().Position() - m_lastPullStartPosition);
        const Vec3 turned =
            Utils::GetSmallestRotationValue(ToEuler(Inverse(m_lastPullStartRotation) * Owner().Rotation()));
        // Converts degrees turned into radians per second. A turn of 90 degrees in 0.5 s at a
        // share of 0.5 gives about 1.57, half the average spin of the flight. A flight without
        // duration gives no spin.
        const float spin =
            m_lastFlightPathDuration > 0 ? Radians(m_velocityPercentWhenNoGrab) / m_lastFlightPathDuration : 0;
        // The "percent" is a factor: a travel speed of 10 and 0.3 leave a speed of 3 along the
        // path flown so far.
        m_rigidbody->SetVelocity(direction * (m_travelSpeed * m_velocityPercentWhenNoGrab));
        m_rigidbody->SetAngularVelocity(turned * spin);
    }
    m_state = State::Resting;
    m_pullingHand = nullptr;
}

void Grabbable::KillFlyRoutine() {
    // Deactivating the object ends the routine, but not the state.
    if (m_flyToHandRoutine || m_state == State::FlyingToHand) m_state = State::Resting;
    // The member is emptied before the routine is stopped.
    std::exchange(m_flyToHandRoutine, {}).Stop();
    m_pullingHand = nullptr;
}

void Grabbable::StopPullingTowards(const Hand& hand) {
    // Only the hand that is pulling can call the object off; a request from another changes
    // nothing.
    if (m_pullingHand != &hand) return;
    KillFlyRoutine();
    // Stopping the routine keeps the start pose and the duration, from which this works out the
    // parting velocity.
    GracefullyStopPulling();
}

// Whichever hand is pulling, the object stops dead, where `StopPullingTowards` lets it drift on.
void Grabbable::ForceStopPullingTowards(bool forceKinematic) {
    KillFlyRoutine();
    m_state = State::Resting;
    if (!m_rigidbody) return;
    if (forceKinematic) m_rigidbody->SetKinematic(true);
    m_rigidbody->SetVelocity(kZero);
    m_rigidbody->SetAngularVelocity(kZero);
}

// In a hand

void Grabbable::Grab(Hand& hand) {
    // Changing hands passes through a release, which, if `CanBeReleased` allows it, restores the
    // scales marked for reset before `MirrorPartsFor` records them again.
    if (m_state == State::Grabbed) Release(false);
    KillFlyRoutine();
    m_state = State::Grabbed;
    SetGrabbableInHand(hand);
    Report<Analytics::Events::ObjectGrabbed>(*this);
    OnGrab.Raise(*this, hand);
    OnObjectGrabbed->Raise(*this, hand);
}

void Grabbable::SetGrabbableInHand(Hand& hand) {
    TryAssignComponentReferences();
    // From here the object moves with the bone alone. `SetupRigidbody` later adds a new body, so a
    // setting of the old one that it does not write is lost.
    if (m_rigidbody) DestroyImmediate(*m_rigidbody);
    // Samples from an earlier hold would otherwise count in the next throw.
    m_velocityHistory.Reset();
    m_angularVelocityHistory.Reset();

    Owner().SetParent(hand.Skeleton()->m_rootBone);
    Owner().SetLocalPose(m_parentedLocalPosition, FromEuler(m_parentedLocalRotation));
    Owner().SetLocalScale(m_parentedLocalScale);
    MirrorPartsFor(hand);
    // Taken after the snap into the hand, or the first `OnFrame` would count that jump as
    // velocity.
    m_lastPosition = Owner().Position();
    m_lastRotation = Owner().Rotation();

    if (m_onGrabSound) m_onGrabSound->Play(AudioManager::Instance(), m_lastPosition);
    if (m_vibrateOnGrab) hand.Controller()->Vibrate(m_grabVibration);
    m_holdingHand = hand;
}

void Grabbable::MirrorPartsFor(const Hand& hand) {
    for (ScaleModifier& part : m_transformsInversed) {
        // The original scale is saved before any flip, for `Release` to restore.
        Vec3 scale = part.m_originalScale = part.m_transform->LocalScale();
        float& mirrored = scale[static_cast<int>(part.m_setOpposingSignOn)];
        // Gives the chosen axis the sign of the hand's x scale. A part at (1, 1, 1) flipped on its
        // first axis becomes (-1, 1, 1) in a hand whose x scale is -1, and stays as it is in one
        // with 1.
        if (!Utils::AreSameSign(mirrored, hand.Owner().LocalScale().x)) mirrored = -mirrored;
        part.m_transform->SetLocalScale(scale);
    }
}

void Grabbable::OnFrame() {
    const float delta = Time::Delta();
    if (m_state != State::Grabbed) return;

    const Vec3 position = Owner().Position();
    const Quat rotation = Owner().Rotation();
    // A frame without duration adds no sample, as the velocity is divided by it. Moving 0.02 in
    // 0.01 s gives 2, added with a second argument of 1; a frame twice as long passes 2.
    if (delta > 0) {
        m_velocityHistory.Add((position - m_lastPosition) / delta, delta * 100);
        m_angularVelocityHistory.Add(Utils::GetAngularVelocity(m_lastRotation, rotation), delta * 100);
    }
    m_lastPosition = position;
    m_lastRotation = rotation;
}

void Grabbable::Release(bool forceRelease) {
    if (!CanBeReleased && !forceRelease) return;
    m_state = State::Resting;
    Owner().SetParent(nullptr);
    // Must come before `Throw`, which writes to the body without testing for one.
    SetupRigidbody();
    Throw();
    for (const ScaleModifier& part : m_transformsInversed) {
        if (part.m_resetScaleOnRelease) part.m_transform->SetLocalScale(part.m_originalScale);
    }

    if (m_onReleaseSound) m_onReleaseSound->Play(AudioManager::Instance(), Owner().Position());
    OnRelease.Raise(*this);
    OnObjectReleased->Raise(*this, m_holdingHand.Get());
    Report<Analytics::Events::ObjectReleased>(*this);
    // Cleared last, because the event and the report above still read the hand.
    m_holdingHand = nullptr;
}

void Grabbable::SetupRigidbody() {
    TryAssignComponentReferences();
    if (!m_rigidbody) m_rigidbody = Owner().AddComponent<engine::Rigidbody>();
    m_rigidbody->SetKinematic(false);
    m_rigidbody->SetInterpolate(true);
    m_rigidbody->SetCollisionDetectionMode(CollisionDetection::Continuous);
    // In radians per second: 2 revolutions give about 12.57.
    m_rigidbody->SetMaxAngularVelocity(m_maxRevolutionsPerSecond * kTau);
    m_rigidbody->SetMass(m_mass);
}

void Grabbable::Throw() {
    // The averaged spin is scaled along the object's own axes and then turned back to world space,
    // whereas the velocity is scaled in world space.
    const Vec3 ownSpin = Owner().InverseTransformDirection(m_angularVelocityHistory.Average());
    m_rigidbody->SetVelocity(m_velocityHistory.Average() * m_releaseVelocityScale);
    m_rigidbody->SetAngularVelocity(Owner().TransformDirection(ownSpin * m_releaseAngularVelocityScale));
}

}  // namespace orvex
