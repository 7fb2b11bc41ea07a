#pragma once

#include <vector>

#include "game/spawning/peach_time_handler.h"
#include "game/waves/wave_manager.h"

namespace orvex {

class WaveLooper;

/// Tiers of looping waves: hits climb them and misses fall back. A few tiers below the current one keep looping too.
class WaveManagerWaveMaster : public WaveManager, public IPeachTimeHandler {
    DECLARE_TYPE(WaveManagerWaveMaster, WaveManager, IPeachTimeHandler);

public:
    /// Its counts run from the last change of tier. -1 switches a rule off.
    struct Tier {
        DECLARE_RECORD(Tier);
        Ref<WaveLooper> m_wave;
        int m_consecutiveCombosToAdvance = 4;
        int m_consecutiveFruitsToAdvance = -1;
        int m_noHitArrowsToFallBack = 2;
    };

    void Initialise() override;
    void StartSpawning() override;
    void StopSpawning() override;
    void ResetWaves() override;

    void OnHitWithCombo();
    void OnHitWithFruit();
    void OnHit() { Evaluate(); }
    void OnNoHit();

    void NextTier() { ActivateTier(m_currentTier + 1); }
    void PreviousTier() { ActivateTier(m_currentTier - 1); }
    int CurrentTier() const { return m_currentTier; }
    bool InTierRange(int tier) const { return InTierRange(m_currentTier, tier); }
    bool InTierRange(int currentTier, int tier) const;

    float CurrentTimePeachChance() const override { return m_timePeachChance; }
    void ResetTimePeachChance() override { m_timePeachChance = m_timePeachChanceStart; }
    void IncreaseTimePeachChance() override { m_timePeachChance += m_timePeachChanceIncrease; }

    void Check(Faults& faults) const override;

    /// With the previous tier and the new one. Not raised for tier 0 at the start.
    Event<int, int> OnTierChanged;

protected:
    void OnFrame() override;

private:
    void Evaluate();
    void ActivateTier(int tier);
    void ClearCounts() { m_comboCount = m_fruitCount = m_missCount = 0; }

    std::vector<Tier> m_tiers;  ///< Lowest first.
    int m_numTiersKeep = 2;
    float m_timePeachChanceStart = 0.1F;
    float m_timePeachChanceIncrease = 0.1F;

    float m_timePeachChance = 0;
    int m_currentTier = 0;
    int m_comboCount = 0;
    int m_fruitCount = 0;
    int m_missCount = 0;
};

}  // namespace orvex
