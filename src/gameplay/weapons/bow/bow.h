#pragma once

#include <optional>

#include "audio/sounds/sound_playback_context.h"
#include "core/types/setting_types.h"
#include "engine/animation/tween/tween.h"
#include "engine/math/gradient.h"
#include "engine/scene/component.h"
#include "player/input/vibration.h"

namespace engine {
class ClipPlayer;
class Renderer;
}  // namespace engine

namespace orvex {

class Arrow;
class ControllerInputBase;
class Grabbable;
class HandPose;
class IGrabbable;
class IHand;
class ISound;
class SettingsPlayerDataObject;
class SingleAudioSource;

/// A bow, beside a grabbable and a clip player whose clip is the full draw. It shoots along its forward. The hand that
/// does not hold it takes the string, and the bow places that hand until it lets go. It is enabled only while held.
///
/// bow.cpp has its life and settings, and bow_drawing.cpp a draw.
class Bow : public Component {
    DECLARE_TYPE(Bow, Component);

public:
    using PullingRange = orvex::PullingRange;

    /// From 0 to 1.
    virtual float PullValue() const { return m_pullValue; }
    virtual void SetPullValue(float value);
    bool IsPulling() const { return m_isPulling; }
    /// Where the string rests, and where a full draw takes it.
    const Object& StringStart() const { return *m_start; }
    const Object& StringEnd() const { return *m_end; }
    const Object& Socket() const { return *m_socket; }
    const Ref<Arrow>& ArrowTemplate() const { return m_arrowTemplate; }

    void SetPullingRange(PullingRange range);
    void SetAutoRelease(bool on) { m_autoReleaseEnabled = on; }
    /// For every arrow and bolt.
    void SetTrajectoryLine(bool on);

    /// False when the string hand is not free.
    bool EngageString();
    /// The string hand's place along the draw: below 0 in front of the string, above 1 past the end.
    float GetPull() const;
    bool CanAutoRelease(float overPullDistance) const;
    /// Turns `affected` within a plane, until the bow points away from the string hand.
    void AlignBow(Object& affected, Vec3 planeNormal, Vec3 up) const;
    void SpawnArrow();
    /// Ends the draw. A weak one shoots nothing, and its arrow stays.
    void Release(bool snappedString, bool immediatelyResetHands);
    virtual void FireArrow(bool snappedString);
    virtual void ReleaseString();
    void KillBowReset();
    void PlayStringSound();
    void StopStringSound();
    void TriggerOnArrowFired() { OnArrowFired.Raise(); }

    Event<> OnArrowFired;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnSettingsDataChanged(const SettingsPlayerDataObject& settings);
    void OnBowGrabbed(IGrabbable& grabbable, IHand& hand);
    void OnBowReleased();
    void BlockGrabbing(bool blocked);

    void Draw();
    void FollowHands();
    void VibrateForOverPull(float overPullDistance);
    void UpdatePullFeedback();
    void SetGlow(Color color);
    void ResetHandsNow();
    Routine ResetBowHand(float delay, float time);
    Routine ResetStringHand(float delay, float time);

    Ref<Arrow> m_arrowTemplate;
    Vec3 m_arrowLocalPos{0, 0, 0.419F};  ///< Under the socket.
    Ref<HandPose> m_bowHandRelaxedPose;
    Ref<HandPose> m_bowHandClenchedPose;
    Ref<HandPose> m_stringHandRelaxedPose;
    Ref<HandPose> m_stringHandClenchedPose;

    float m_arrowPullVibrateIncrement = 0.05F;  ///< The change of pull from one creak to the next.
    float m_nonAutoReleaseVibrateClamp = 1;
    VibrationSettingsCurve m_pullStringVibration;
    VibrationSettingsCurve m_fireArrowVibration;
    VibrationSettingsCurve m_snapStringVibration;
    VibrationSettingsCurve m_releaseStringVibration;

    float m_grabThreshold = 0.15F;  ///< Metres from the string's start.
    float m_handResetDelay = 0.15F;
    float m_handResetTime = 0.2F;
    float m_overPullDistanceReleaseThreshold = 0.05F;  ///< Metres past the end.
    float m_stringReleaseAnimTime = 0.4F;
    float m_minPullTime = 0.15F;
    float m_minPullStrength = 0.15F;
    float m_fastMinPullStrength = 0.5F;  ///< A stronger draw shoots however short it was.
    Curve m_pullCurve;                   ///< The share of the arrow's speed, over the pull.

    Ref<Object> m_start;
    Ref<Object> m_end;
    Ref<Object> m_socket;
    Ref<Object> m_stringLeftHandParent;
    Ref<Object> m_stringRightHandParent;
    // Rates a second, over the pull.
    Curve m_bowHandMotionSmoothing;
    Curve m_stringHandMotionSmoothing;
    // Shares of the authored distance from start to end.
    float m_shortPullingRangePercentage = 0.8F;
    float m_mediumPullingRangePercentage = 0.9F;
    float m_longPullingRangePercentage = 1;

    Ref<ISound> m_stringStretchSound;
    Ref<SingleAudioSource> m_stringAudioSource;
    RangedFloat m_stretchPitchRange{0.85F, 1.05F};
    RangedFloat m_stretchVolumeRange{0.5F, 1};
    float m_stringSoundCooldown = 0.05F;
    float m_stringSoundResetPullThreshold = 0.1F;
    Gradient m_lineGradient;  ///< The string's glow as it nears the snap.
    Ref<Renderer> m_bowString;

    Ref<ClipPlayer> m_animation;
    Ref<Grabbable> m_grabbable;
    float m_originalDistanceBetweenStartAndEnd = 0;
    float m_currentDistanceBetweenStartAndEnd = 0;
    float m_currentPullingRangePercentage = 0;
    std::optional<PullingRange> m_currentPullingRange;
    bool m_autoReleaseEnabled = true;

    Ref<IHand> m_bowHand;
    Ref<IHand> m_stringHand;
    Ref<ControllerInputBase> m_bowController;
    Ref<ControllerInputBase> m_stringController;
    Ref<Object> m_stringHandParent;
    Ref<Arrow> m_currentArrow;
    bool m_isBlockingHandsGrabbingAndPulling = false;
    bool m_isPulling = false;
    float m_pullValue = 0;
    float m_unclampedPullValue = 0;
    float m_previousPullValue = 0;  ///< At the last creak.
    float m_lastStringGrabTime = 0;
    Vec3 m_lastStringHandPos;  ///< Smoothed, in tracking space.
    float m_currentStringLoopCooldown = 0;
    SoundHandle m_stringSound;
    Tween m_stringTween;
    RoutineHandle m_bowHandResetRoutine;
    RoutineHandle m_stringHandResetRoutine;
};

}  // namespace orvex
