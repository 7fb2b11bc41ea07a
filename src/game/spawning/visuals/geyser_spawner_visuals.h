#pragma once

#include <vector>

#include "audio/sounds/sound_playback_context.h"
#include "engine/animation/ease.h"
#include "game/spawning/visuals/spawner_visuals.h"

namespace orvex {

class ISound;
class Spawner;

/// A column of water that rises as high as its spawner moves out, sways once and collapses. Positions and scales are
/// local, and times are scaled seconds, which a pause does not stop.
class GeyserSpawnerVisuals : public SpawnerVisuals {
    DECLARE_TYPE(GeyserSpawnerVisuals, SpawnerVisuals);

public:
    void Spawn(Callback<> onSpawnVisualsComplete) override;
    void Despawn() override;

private:
    enum class Phase { Idle, Anticipating, Rising };

    void OnFrame() override;
    void OnDisable() override;

    void KillTweens();
    void Rise();
    void OnRisen();
    void Shrink(Object& part, Vec3 initialScale);
    void OnCollapsed();
    void ShowDespawnEffects(bool show);
    SoundHandle PlaySound(const Ref<ISound>& sound) const;
    void StopLoop();

    Ref<Spawner> m_spawner;
    Ref<Object> m_geyserVisuals;
    Ref<Object> m_geyserTop;
    Ref<Object> m_geyserTopFoam;
    Ref<Object> m_geyserMiddle;
    Ref<Object> m_geyserBottom;
    RangedFloat m_geyserTopMinMaxSize;
    RangedFloat m_geyserBottomMinMaxSize;
    float m_topHeightScaleFactor = 2;  ///< Metres of height to a unit of scale.
    float m_middleHeightScaleFactor = 5;
    float m_bottomHeightScaleFactor = 1.15F;
    Vec3 m_geyserTopInitialPos;
    Vec3 m_geyserMiddleInitialPos;
    Vec3 m_geyserTopInitialScale;  ///< Of the foam.
    Vec3 m_geyserMiddleInitialScale;
    Vec3 m_geyserBottomInitialScale;
    Vec3 m_geyserTopEndPos;
    Vec3 m_geyserMiddleEndPos;
    Vec3 m_geyserBottomEndPos;
    float m_anticipationDuration = 0.1F;
    Ease m_spawnAnimEaseType = Ease::InOutQuad;
    Ease m_despawnAnimEaseType = Ease::OutElastic;
    float m_spawnAnimDuration = 0.5F;
    float m_despawnAnimDuration = 0.5F;
    float m_geyserLifeDuration = 1.5F;
    Ease m_idleAnimEaseType = Ease::InOutBounce;
    float m_idleMovementAmount = 0.1F;

    // All optional.
    Ref<Object> m_anticipationEffect;
    std::vector<Ref<Object>> m_effectsOnSpawn;
    std::vector<Ref<Object>> m_effectsOnDespawn;
    Ref<ISound> m_spawnStartSound;
    Ref<ISound> m_loopingSound;
    Ref<ISound> m_despawnStartSound;
    Ref<ISound> m_despawnEndSound;

    Phase m_phase = Phase::Idle;
    float m_phaseTimer = 0;
    Callback<> m_onSpawnComplete;
    SoundHandle m_loopSoundContext;
    bool m_spawnedDespawnParticles = false;
};

}  // namespace orvex
