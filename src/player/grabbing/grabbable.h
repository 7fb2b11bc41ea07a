#pragma once

#include <string>
#include <vector>

#include "core/types/hand_side.h"
#include "core/utility/ranged_values.h"
#include "engine/animation/ease.h"
#include "engine/scene/component.h"
#include "player/grabbing/i_grabbable.h"
#include "player/grabbing/vector3_history.h"
#include "player/input/vibration.h"

namespace engine {
class Rigidbody;
}

namespace orvex {

class Hand;
class HandPose;
class ISound;
class ObjectStash;
class PooledObject;
class SingleAudioSource;

/// Makes its object something to pull, hold and throw. Hands find it by a `Rigidbody` on its object and a collider of
/// the Grabbable layer. While it is held it has no body, and its colliders belong to the hand's.
class Grabbable : public Component, public IGrabbable {
    DECLARE_TYPE(Grabbable, Component, IGrabbable);

public:
    using State = GrabbableState;
    using Vector3History = orvex::Vector3History;

    /// A part that is mirrored on one axis to suit the holding hand.
    struct ScaleModifier {
        DECLARE_RECORD(ScaleModifier);

        enum class SetOpposingSignOn { X, Y, Z };

        Ref<Object> m_transform;
        SetOpposingSignOn m_setOpposingSignOn = SetOpposingSignOn::X;
        bool m_resetScaleOnRelease = false;
        Vec3 m_originalScale = kOne;
    };

    static inline PerRun<Event<Grabbable&, Hand&>> OnObjectGrabbed;
    /// The hand may be null.
    static inline PerRun<Event<Grabbable&, Hand*>> OnObjectReleased;
    static inline PerRun<Event<Grabbable&, Hand&>> OnObjectPulled;
    static inline PerRun<Event<Grabbable&, bool>> OnObjectHighlightToggled;

    State CurrentState() const override { return m_state; }
    Ref<IHand> CurrentHand() const override;
    /// For analytics.
    const std::string& Name() const { return m_name; }
    /// A template has this, but no `Name` yet.
    const std::string& AuthoredAnalyticName() const { return m_analyticName; }
    /// Empty while it is held.
    Ref<engine::Rigidbody> Rigidbody() const { return m_rigidbody; }
    Ref<Hand> HighlightingHand() const { return m_highlightingHand; }
    bool IsPooledObject() const { return static_cast<bool>(m_pooledObject); }
    Ref<orvex::PooledObject> PooledObject() const { return m_pooledObject; }

    bool CanBeGrabbed() const { return m_state == State::Resting || m_state == State::FlyingToHand; }
    bool CanBeSwapped() const { return m_state != State::Ungrabbable && m_holdingHand; }
    bool IsAllowedHand(const Hand& hand) const;
    Vec3 InstantVelocity() const override;
    /// Over the last few frames in the hand.
    Vec3 AverageVelocity() const override { return m_velocityHistory.Average(); }

    Vec3 GetSpawnPosition(const Object& spawnTransform) const override;
    Vec3 GetSpawnPosition(Vec3 spawnPosition, Quat spawnRotation) const;

    // Hands call these. To put something into a hand or take it out, go through the hand.
    void Highlight(Hand* hand, bool highlight);
    virtual void Pull(Hand& hand);
    void Grab(Hand& hand);
    void Release(bool forceRelease);
    /// Only for the hand that pulls it.
    void StopPullingTowards(const Hand& hand);

    /// Ends any flight, and stops it dead.
    void ForceStopPullingTowards(bool forceKinematic);
    virtual void KillFlyRoutine();
    /// Leaves it a little of its flight's speed and spin.
    virtual void GracefullyStopPulling();
    virtual void SetGrabbableInHand(Hand& hand);
    /// Gives it a dynamic body, fit for throwing.
    void SetupRigidbody();
    /// Finds its body again, after somebody else has added or replaced one.
    void TryAssignComponentReferences();

    void Freeze(bool freezing) override;
    void SetUngrabbable(bool isUngrabbable) { m_state = isUngrabbable ? State::Ungrabbable : State::Resting; }
    void SetIdleLoopActive(bool active);
    /// Hides its object now, and destroys it at the end of the frame.
    void Destroy();

    /// Only for one with a highlight object. The hand is null when a highlight is taken away.
    Event<IGrabbable&, IHand*, bool> OnHighlightToggled;

    HandSide m_allowedHand = HandSide::Any;
    Ref<Object> m_spawnPivot;  ///< Optional: the child that spawners put on their spawn point.
    // The grip, relative to the right hand's root bone.
    Vec3 m_parentedLocalPosition;
    Vec3 m_parentedLocalRotation;  ///< Euler degrees.
    Vec3 m_parentedLocalScale = kOne;
    Ref<HandPose> m_grabbedHandPose;  ///< Optional.
    Ref<Object> m_highlightObject;    ///< Optional.
    bool m_canBeStashed = true;
    float m_maxPullDistance = -1;  ///< Metres; below 0 for no limit.
    float m_releaseVelocityScale = 1;
    // Optional, like the sounds below.
    Ref<ISound> m_onStashSound;
    Ref<ISound> m_onUnstashSound;
    Ref<ISound> m_onUnstashOverlaySound;

    State m_state = State::Resting;
    Ref<ObjectStash> m_currentStash;
    Ref<Hand> m_holdingHand;
    bool CanBeReleased = true;  ///< Otherwise only a forced release takes it out of the hand.

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    Ref<Hand> m_pullingHand;

private:
    Routine FlyToHand(Ref<Hand> hand);
    void MirrorPartsFor(const Hand& hand);
    void Throw();

    bool m_overrideAnalyticName = false;
    std::string m_analyticName;
    std::vector<ScaleModifier> m_transformsInversed;
    bool m_vibrateOnGrab = false;
    VibrationSettingsCurve m_grabVibration;
    float m_mass = 1;
    float m_maxRevolutionsPerSecond = 3;
    float m_travelSpeed = 5;                    ///< Metres a second.
    float m_velocityPercentWhenNoGrab = 0.15F;  ///< The share of that which is kept when nobody catches it.
    Ease m_travelEaseType = Ease::Unset;
    RangedFloat m_travelTimeBounds{0.2F, 0.6F};  ///< Seconds.
    Vec3 m_releaseAngularVelocityScale = kOne;   ///< About its own axes.
    int m_velocityAveragingFrameCount = 5;
    Ref<ISound> m_onGrabSound;
    Ref<ISound> m_onReleaseSound;
    Ref<ISound> m_pullingSound;
    Ref<SingleAudioSource> m_singleAudioSource;  ///< Needed by a pulling sound.
    Ref<Object> m_idleLoopObj;                   ///< Optional.

    std::string m_name;
    Ref<engine::Rigidbody> m_rigidbody;
    Ref<orvex::PooledObject> m_pooledObject;
    Ref<Hand> m_highlightingHand;
    RoutineHandle m_flyToHandRoutine;
    Vec3 m_lastPosition;
    Quat m_lastRotation;
    Vector3History m_velocityHistory;
    Vector3History m_angularVelocityHistory;
    float m_lastFlightPathDuration = 0;
    Vec3 m_lastPullStartPosition;
    Quat m_lastPullStartRotation;

    void Check(Faults& faults) const override;
};

}  // namespace orvex
