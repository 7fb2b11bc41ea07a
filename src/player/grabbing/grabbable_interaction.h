#pragma once

#include <string>

#include "core/geometry/geometry_3d.h"
#include "core/utility/ranged_values.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace orvex {

class HandPose;
class IHand;
class ISound;
class IWristPad;
class SingleAudioSource;

/// A lever or a handle. It pins the hand that grips it, and turns the real hand's place along a line into a value,
/// which drives an animator and fires events.
class GrabbableInteraction : public Component {
    DECLARE_TYPE(GrabbableInteraction, Component);

public:
    /// The nearer hand, if it is within reach.
    Ref<IHand> PotentialGrabbingHand() const;
    Ref<IHand> GrabbingHand() const { return m_grabbingHand; }
    void ReleaseHand();
    void PadGrabbed();

    /// The value for where the real hand is now; that of the last position while no hand holds.
    float GetGrabValue();
    /// The last place on the line, from 0 to 1.
    float GetRawGrabValue() const { return m_currentRawGrabValue; }
    void DebugResetAnimatorValue();

    EventList<> m_onMaxValueReached;
    EventList<> m_onMinValueReached;
    EventList<> m_onIncreaseValueReached;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

    void WatchPad(const Ref<IWristPad>& pad);
    void OfferGrip();
    void Grip(IHand& hand);
    void GiveHandBack();
    Vec3 RealHandPosition() const;
    /// False when the hand has drifted off.
    bool KeepGrip();
    void FollowHand();
    void UpdateLoopingSound(bool isStuck);
    void FireEvents();
    void SetAnimatorValue(float value);
    Routine ReturnToDefault();

    Ref<Object> m_handParentTransformLeft;
    Ref<Object> m_handParentTransformRight;
    Ref<Object> m_handleTransform;  ///< Turns about its own up to face the way the hand does.
    float m_grabThreshold = 1;      ///< Metres from the grip point.
    Ref<Object> m_highlight;
    Ref<HandPose> m_grabbedHandPose;
    bool m_canBeReleasedByPlayer = true;
    float m_releaseThreshold = 0.5F;  ///< Metres of drift at which the grip breaks.
    Curve m_releaseVibrationCurve;    ///< The amplitude over the squared share of that drift.
    bool m_returnToDefaultPosition = false;
    float m_returnDuration = 0;
    Curve m_returnCurve;
    Ref<Animator> m_animator;
    std::string m_animationParameter;
    Ref<Object> m_minPosition;
    Ref<Object> m_maxPosition;
    Ref<ISound> m_loopingSound;
    Ref<SingleAudioSource> m_loopingSoundSingleAudioSource;
    RangedFloat m_loopingSoundRange;  ///< The changes of the value in one frame that give no volume and full volume.
    float m_minValue = 0;
    float m_maxValue = 1;
    float m_defaultValueThreshold = 0.1F;  ///< Nearer to 0 than this, the two limit events can fire again.
    bool m_onlyIncreaseValue = false;
    bool m_useMaxValueEvent = false;
    float m_maxValueThreshold = 0.9F;
    bool m_useMinValueEvent = false;
    float m_minValueThreshold = 0.1F;
    bool m_useIncreaseValueEvent = false;
    float m_increaseValueThreshold = 0.1F;
    Ref<Object> m_debugHandPositionDisplay;  ///< Optional: shows the real hand.

    Ref<IWristPad> m_watchedPad;
    Ref<IHand> m_grabbingHand;
    Ref<Object> m_handParentTransform;  ///< The grip point in use.
    Vec3 m_grabOffset;
    Geometry3D::Line m_handMovementLine;
    RoutineHandle m_returning;
    float m_currentGrabValue = 0;
    float m_previousGrabValue = 0;
    float m_previousIncreaseGrabValue = 0;
    float m_currentRawGrabValue = 0;
    bool m_isGrabbed = false;
    bool m_triggeredMaxEvent = false;
    bool m_triggeredMinEvent = false;
};

}  // namespace orvex
