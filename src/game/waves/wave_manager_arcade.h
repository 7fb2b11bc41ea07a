#pragma once

#include "game/waves/wave_manager_zen.h"

namespace engine {
class AudioMixerSnapshot;
class ParticleSystem;
}  // namespace engine

namespace orvex {

class Fruit;
class FruitConfig;
class FruitHalf;
class SpawnableFruit;
struct FruitSlicedEvent;

/// The arcade mode's manager. It slips power bananas in among the waves, and carries out the frenzy and the freeze.
class WaveManagerArcade : public WaveManagerTimed {
    DECLARE_TYPE(WaveManagerArcade, WaveManagerTimed);

public:
    void Initialise() override;

    bool FrenzyEnabled() const { return m_frenzyEnabled; }
    void SetFrenzyEnabled(bool enabled);
    bool FreezeEnabled() const { return m_freezeModifier > 1; }
    /// Halves the whole game's time scale, while the waves keep their pace in real time.
    void SetFreezeEnabled(bool enabled);
    void ForceStartFrenzyWave() { ForceWave(m_frenzyWave); }
    void ForceStartFreezeWave() { ForceWave(m_freezeWave); }

    /// A banana that was cut is not launched again until it is handed back here.
    void AddAvaliableBanana(const Ref<FruitConfig>& banana);

    Event<const Ref<FruitConfig>&> OnPowerBananaSliced;

private:
    void OnFrame() override;
    void OnDestroy() override;
    void OnGamePaused(bool paused) override;
    float SpeedFactor() const override { return m_freezeModifier * WaveManagerTimed::SpeedFactor(); }

    float DrawBananaWait() const;
    void LaunchPowerBanana();
    bool IsPowerBanana(const Fruit& fruit) const;
    void OnFruitSliced(Fruit& fruit, FruitHalf* left, FruitHalf* right, const FruitSlicedEvent& sliced);
    void OnFruitGrounded(Fruit& fruit);

    std::vector<Ref<SpawnableFruit>> m_powerBananas;  ///< The configurations themselves, not choices among them.
    std::vector<Ref<ParticleSystem>> m_frenzyEmitters;
    float m_minWaitForBanana = 4;  ///< Real seconds.
    float m_maxWaitForBanana = 22;
    float m_bananaChanceStart = 0.25F;  ///< Of the shortest wait.
    Ref<Wave> m_frenzyWave;
    Ref<Wave> m_freezeWave;
    Ref<AudioMixerSnapshot> m_freezeMixerSnapshot;

    float m_freezeModifier = 1;
    float m_timeToNextPowerBanana = -1;  ///< It counts only while above 0.
    bool m_frenzyEnabled = false;
    std::vector<Ref<SpawnableFruit>> m_availableBananas;
};

}  // namespace orvex
