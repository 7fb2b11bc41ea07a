#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "player/input/vibration.h"

namespace engine {
class AnimationClip;
class ClipPlayer;
class ParticleSystem;
}  // namespace engine

namespace orvex {

class Arrow;
class CrossbowClip;
class Grabbable;
class HandPose;
class IGrabbable;
class IHand;
class ISound;
class VisualArrow;

/// A one-handed weapon, beside a grabbable. Each press of the trigger shoots a bolt of its clip, and pointing it down
/// changes the clip. It works while the game is paused too.
class CrossBow : public Component {
    DECLARE_TYPE(CrossBow, Component);

public:
    int CurrentAmmo() const { return m_currentAmmo; }
    bool IsFull() const { return m_currentAmmo >= m_clipSize; }
    /// Where a bolt starts, and the way it goes.
    const Object& Muzzle() const { return *m_spawnBoltTransform; }
    const Ref<Arrow>& BoltTemplate() const { return m_boltTemplate; }
    float BoltSpeed() const { return m_boltSpeed; }

    void Fire();
    /// Unless it is full. The reload begins in the next frame.
    void ReloadIfPossible();
    // One frame of each.
    void ReloadingClip(bool skipReloadTime);
    void ReloadingArrow();
    void RemoveClip();
    void SetOutOfAmoVisual(bool isOutOfAmmo);

    void SampleAnimation(AnimationClip& clip, float fraction);
    void PlayAnimationClip(AnimationClip& clip, bool queue);
    void SetIdleWithAmmoAnimation();

private:
    /// Something that takes a while.
    struct Phase {
        bool isRunning = false;
        bool ranLastFrame = false;
        float timeLeft = 0;

        /// Spends this frame's time. False once there was none left.
        bool Wait();
    };

    void OnCreate() override;
    void OnEnable() override { SetIdleWithAmmoAnimation(); }
    void OnFrame() override;
    void OnLateFrame() override;

    void OnGrabbed(IGrabbable& grabbable, IHand& hand);
    void OnReleased();
    bool IsHeld() const;
    bool IsBusy() const { return m_reload.isRunning || m_boltLoading.isRunning; }
    /// Gives the share of the way to a press.
    float FollowFinger();
    void WorkTrigger();
    bool ShootBolt();
    void PlaySound(const Ref<ISound>& sound) const;
    std::string_view HandName() const;

    int m_clipSize = 12;
    float m_reloadClipTime = 0.1F;  ///< Seconds.
    float m_boltSpeed = 70;         ///< Metres a second.
    float m_timeBetweenShots = 0.05F;
    float m_reloadSensitivity = 0.8F;  ///< The cosine to straight down above which it reloads.
    Ref<Object> m_spawnBoltTransform;
    Ref<Arrow> m_boltTemplate;
    Ref<VisualArrow> m_boltNotchVisual;
    Ref<CrossbowClip> m_clipTemplate;
    Ref<Object> m_clipSpawnTransform;
    Ref<ParticleSystem> m_clipDetachParticle;
    VibrationSettingsCurve m_fireArrowVibration;
    VibrationSettingsCurve m_reloadVibration;
    Ref<ClipPlayer> m_animation;
    Ref<AnimationClip> m_pulledBackAnimation;  ///< Follows the finger.
    Ref<AnimationClip> m_shootNoAmmoAnimation;
    Ref<AnimationClip> m_shootWithAmmoAnimation;  ///< Ends in the pose of being ready.
    Ref<HandPose> m_relaxed;
    Ref<HandPose> m_clenched;
    Ref<Object> m_trigger;
    float m_triggerPressedXRotation = 205;  ///< Degrees.
    Ref<ISound> m_outOfAmmoSound;
    Ref<ISound> m_reloadingArrowSound;
    Ref<ISound> m_reloadingClipSound;
    std::vector<Ref<ISound>> m_lowAmmoRemainingSound;  ///< For 0, 1 and 2 bolts left.

    Ref<Grabbable> m_grabbable;
    std::vector<Ref<Collider>> m_colliders;
    Quat m_triggerRestRotation;
    Quat m_triggerPressedRotation;
    Ref<IHand> m_hand;
    Ref<CrossbowClip> m_clip;
    int m_currentAmmo = 0;
    Phase m_reload;
    Phase m_boltLoading;
    bool m_skipNextBoltWait = false;
    bool m_holdingTriggerFromPreviousShot = false;
    bool m_displayLineTrajectory = false;
};

}  // namespace orvex
