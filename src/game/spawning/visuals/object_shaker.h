#pragma once

#include <vector>

#include "audio/sounds/sound_playback_context.h"
#include "engine/animation/tween/tween.h"
#include "engine/animation/tween/wobble.h"
#include "engine/scene/component.h"

namespace orvex {

class ISound;
class SingleAudioSource;

/// Rattles objects in stages that grow stronger and louder, with silent breaks between. It follows the game's pause.
class ObjectShaker : public Component {
    DECLARE_TYPE(ObjectShaker, Component);

public:
    /// Only the first call does anything.
    void Initialize();
    /// `duration` includes the breaks. It replaces a shake that is under way.
    void Shake(float duration, float breakTime, bool doPauseOnLastStage, int stages);
    void OnPaused(bool paused);

    bool IsShaking() const { return m_performingShake; }

private:
    /// Objects that move as one.
    class GroupShaker {
    public:
        void Add(Object& target) { m_targets.push_back({.object = target}); }
        void Shake(const ObjectShaker& owner, float duration, const engine::Shake& position,
                   const engine::Shake& rotation);
        void SetPause(bool isPaused) const;
        /// Puts the objects back, if it is cut short.
        void Stop();

    private:
        struct Target {
            Ref<Object> object;
            Vec3 position{};
            Vec3 euler{};
        };

        void SetInitialValues();
        void UpdatePositions(Vec3 offset) const;
        void UpdateRotations(Vec3 offset) const;

        std::vector<Target> m_targets;
        Tween m_positionShake;
        Tween m_rotationShake;
    };

    void OnCreate() override { Initialize(); }
    void OnFrame() override;
    void OnDisable() override;

    void BuildGroups();
    void StartNextStage();
    /// True once the stage and its break are over.
    bool AdvanceStage(float delta);
    void StopSound();

    bool m_shakeChildren = false;  ///< Off, it only sounds.
    int m_groupShakerAmount = 20;  ///< The most groups.
    std::vector<Ref<Object>> m_objectsToShake;
    RangedVector3 m_strength{{0.005F, 0, 0.008F}, {0.008F, 0, 0.01F}};
    RangedVector3 m_rotationStrength{{6, 0, 6}, {12, 0, 12}};
    RangedInt m_positionVibration{10, 15};
    RangedFloat m_positionRandomness{10, 15};
    RangedInt m_rotationVibration{15, 30};
    RangedFloat m_rotationRandomness{30, 40};
    RangedFloat m_shakeStagesPercentageRange{0.4F, 1};  ///< The share of strength and vibration, over the stages.
    Ref<ISound> m_shakeSound;
    Ref<SingleAudioSource> m_shakeSource;
    RangedFloat m_shakeVolumeRange{0.5F, 1};
    Ease m_stageRampEase = Ease::Linear;

    std::vector<GroupShaker> m_groupShakers;  ///< Never resized once built: their tweens point at them.
    SoundHandle m_shakeSoundPlaybackContext;
    bool m_isInitialized = false;
    bool m_isPaused = false;
    bool m_performingShake = false;
    bool m_shouldIncrementStage = false;
    bool m_doPauseOnLastStage = false;
    int m_stages = 1;
    int m_currentStage = 0;
    float m_stageDuration = 0;
    float m_breakDuration = 0;
    float m_currentStageTimer = 0;
    float m_currentBreakTimer = 0;
};

}  // namespace orvex
