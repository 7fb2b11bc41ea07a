#pragma once

#include <cstdint>
#include <memory>

#include "audio/sounds/sound_playback_context.h"
#include "core/types/setting_types.h"
#include "core/utility/ranged_values.h"
#include "engine/animation/tween/tween.h"
#include "engine/math/gradient.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/player_data.h"
#include "player/input/vibration.h"

namespace engine {
class ClipPlayer;
class Renderer;
class TrajectoryPreview;
}  // namespace engine

namespace orvex {

class KinematicProjectileArrow;
class SingleAudioSource;

/// The arrows of a bow: a game mode may impose its own on the bows of its players.
struct NetworkBowConfig {
    DECLARE_RECORD(NetworkBowConfig);
    float m_arrowSpeed = 30;  ///< Metres a second at full draw.
    // Shares of the full draw length, one for each draw-length setting.
    float m_shortPullingRangePercentage = 0.8F;
    float m_mediumPullingRangePercentage = 0.9F;
    float m_longPullingRangePercentage = 1;
};

/// The bow of a session: a networked grabbable held in one networked hand while the holder's other hand draws the
/// string. The host and the holder decide every tick whether the string is drawn, how far, and when an arrow is loosed
/// into the holder's projectile ring; the draw is replicated. While drawing, the bow and its hand turn to aim away from
/// the string hand, which is kept on the string; the holder sees the string glow and, if chosen, the flight line, and
/// every device sees the bow bend with the draw and spring back when let go.
class NetworkBow : public NetworkGrabbable {
    DECLARE_TYPE(NetworkBow, NetworkGrabbable);

public:
    using NetworkBowConfig = orvex::NetworkBowConfig;

    // Replicated after the grabbable's words.

    /// The draw, 0 to 1, in thousandths. Read and write it through `Pull` and `SetPull`. The tick moves it only by more
    /// than half a hundredth, or to rest or full draw.
    engine::net::Networked<std::int32_t> PullValue{this};
    engine::net::Networked<bool> IsPulling{this, false, &NetworkBow::OnIsPullingChanged};
    /// The hand that draws the string, or none.
    engine::net::Networked<engine::net::NetworkBehaviourId> StringHand{this};
    /// The least time of a weak draw.
    engine::net::Networked<engine::net::TickTimer> PullTimer{this};
    /// The nocked arrow is shown.
    engine::net::Networked<bool> ArrowVisible{this, false, &NetworkBow::OnArrowVisibleChanged};

    /// The draw as replicated, at 0.001.
    float Pull() const;
    void SetPull(float pull);
    /// The draw blended for this frame's render.
    float InterpolatedPull() const;
    /// The tuning in use: the template's, or what the holder's game mode imposes.
    const NetworkBowConfig& Config() const { return m_config; }
    float CurrentPullDistance() const { return m_currentPullDistance; }
    float CurrentPullingRangePercentage() const { return m_currentPullingRangePercentage; }
    /// The live string hand, or none.
    Ref<NetworkHand> CurrentStringHand() const;
    /// The string at rest, where the arrow is nocked, and at full draw.
    const Object& StringStart() const { return *m_start; }
    const Object& StringEnd() const { return *m_end; }

    /// The hand is within reach of the string's rest point while the bow is held.
    bool HandInPullDistance(const NetworkHand* hand) const;
    /// The draw as a share of the draw length, for a string hand at `stringHandPos`.
    float GetPull(Vec3 stringHandPos) const;
    /// The turn that makes the bow look away from the string hand, within the plane of `planeNormal`.
    Quat GetBowAlign(Vec3 planeNormal, Vec3 up, Vec3 stringHandPos) const;
    void AlignBow(Object& affectedTransform, Vec3 planeNormal, Vec3 up, Vec3 stringHandPos) const;
    /// Aims the bow and its hand, puts the string hand on the string and gives the draw and the nocked arrow's place.
    void OverwriteHandAndBowRotations(float& pullValue, Vec3& arrowPosition, NetworkHand* hand,
                                      NetworkHand* stringHand) const;
    void ApplyPlayerSettings(const PlayerData::PlayerSetting& settings);
    void SetArrowTrajectoryEnabled(bool enable);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnNetworkTick() override;
    void OnNetworkRender() override;
    void OnHandChanged(NetworkHand* oldHand, NetworkHand* currentHand) override;
    /// Every peer but the holder's own puts a drawing string hand on the string as it shows the bow and its draw.
    void OnLateFrame() override;
    /// A drawn bow is turned away from its grip, towards the string hand; its own pose travels then.
    bool FollowsGrip(ShownState which) const override { return !StateAt(IsPulling, which); }

private:
    void OnOtherHandCallback(NetworkHand& hand, bool& interactionEnabled, Ref<HandPose>& relaxedPose,
                             Ref<HandPose>& clenchedPose, bool& overrideBlendFactor, float& blendFactor);
    void OnGrabbed(NetworkGrabbable& grabbable, NetworkHand& hand);
    void OnReleased(NetworkGrabbable& grabbable);
    void OnIsPullingChanged();
    void OnArrowVisibleChanged();
    void FireArrow(bool snappedString, Vec3 arrowPosition, Vec3 launchVelocity, float pullValue, NetworkHand* hand,
                   NetworkHand* stringHand);
    void TickFeedback(NetworkHand* stringHand, float pullValue);
    void UpdatePullVisuals(bool isPulling, float pullValue, Vec3 arrowPosition);
    void UpdateBowAnimations(float pullValue);
    void PlayStringSound();
    void StopStringSound();
    bool IsHeldHere() const;
    /// While the string is drawn the string hand sits on it, where the bow's pose and draw put it, so its own pose
    /// need not travel: this peer marks that hand's pose as implied, and only that one.
    void ImplyStringHand(NetworkHand* hand);
    /// Where the string puts a drawing hand, at a draw of `pull`.
    void StringPose(float pull, Vec3& position, Quat& rotation) const;
    void Vibrate(NetworkHand* hand, const VibrationSettingsCurve& pattern) const;

    Ref<KinematicProjectileArrow> m_projectileTemplate;
    NetworkBowConfig m_config;
    Ref<HandPose> m_stringHandRelaxedPose;
    Ref<HandPose> m_stringHandClenchedPose;
    Ref<Object> m_start;  ///< The string at rest.
    Ref<Object> m_end;    ///< The string at full draw.
    Ref<Object> m_arrowVisual;
    Gradient m_lineGradient;
    float m_lineStartAlpha = 0.5F;
    float m_lineEndAlpha = 0.5F;
    Ref<engine::Renderer> m_string;
    Ref<Object> m_stringHandTransform;     ///< The grip on the string; its parent slides along the string.
    Gradient m_stringGradient;             ///< The string's glow over the draw.
    float m_stringReleaseAnimTime = 0.4F;  ///< Seconds.
    float m_grabThreshold = 0.15F;         ///< Metres from the string's rest point.
    float m_minPullStrength = 0.15F;
    int m_minPullTickTime = 9;  ///< Ticks.
    float m_fastMinPullStrength = 0.5F;
    Ref<ISound> m_stringStretchSound;
    Ref<SingleAudioSource> m_stringAudioSource;
    RangedFloat m_stretchPitchRange{0.85F, 1.05F};
    RangedFloat m_stretchVolumeRange{0.5F, 1};
    float m_stringSoundCooldown = 0.05F;  ///< Seconds.
    float m_stringSoundResetPullThreshold = 0.1F;
    float m_arrowPullVibrateIncrement = 0.05F;
    VibrationSettingsCurve m_pullStringVibration;
    VibrationSettingsCurve m_fireArrowVibration;
    VibrationSettingsCurve m_snapStringVibration;
    VibrationSettingsCurve m_releaseStringVibration;

    NetworkBowConfig m_initialConfig;
    float m_pullDistance = 0;
    float m_currentPullDistance = 0;
    float m_currentPullingRangePercentage = 1;
    bool m_autoReleaseEnabled = true;
    bool m_showTrajectoryLine = false;
    float m_previousFeedbackPullValue = 0;
    float m_currentStringLoopCooldown = 0;
    SoundHandle m_stringSoundPlaybackContext;
    Tween m_stringAnimation;
    Ref<engine::ClipPlayer> m_animation;
    Ref<engine::TrajectoryPreview> m_trajectoryPredictor;
    Vec3 m_tipRelativePos{0};
    GrabbableState m_previousState = GrabbableState::Resting;
    Ref<NetworkHand> m_impliedStringHand;
};

}  // namespace orvex
