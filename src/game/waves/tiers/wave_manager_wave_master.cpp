/*
 * Moves the game along a list of tiers by counting combos, fruit and misses. Each count is judged
 * at once by the current tier's rules; a rule that is met clears the counts and asks for the
 * neighbouring tier. Changing tier does not touch the waves: the per-frame update reads the
 * current tier and switches the looping of each wave on or off.
 */
#include "game/waves/tiers/wave_manager_wave_master.h"

#include "game/waves/kinds/wave_looper.h"

namespace orvex {
namespace {

// A rule of 4 is met by a count of 4, not 3. A rule of 0 is met at any evaluation, even with
// nothing counted.
bool IsReached(int count, int rule) { return rule >= 0 && count >= rule; }

}  // namespace

DESCRIBE_TYPE(WaveManagerWaveMaster::Tier) {
    FIELD(m_wave).Required();
    FIELD(m_consecutiveCombosToAdvance);
    FIELD(m_consecutiveFruitsToAdvance);
    FIELD(m_noHitArrowsToFallBack);
}

DESCRIBE_TYPE(WaveManagerWaveMaster) {
    FIELD(m_tiers);
    FIELD(m_numTiersKeep);
    FIELD(m_timePeachChanceStart);
    FIELD(m_timePeachChanceIncrease);
    OPERATION(NextTier);
    OPERATION(PreviousTier);
}

void WaveManagerWaveMaster::Check(Faults& faults) const {
    if (m_tiers.empty()) faults.emplace_back("it needs at least one tier");
}

void WaveManagerWaveMaster::Initialise() {
    WaveManager::Initialise();
    ResetTimePeachChance();
    for (const Tier& tier : m_tiers) m_totalFruitToSpawn += tier.m_wave->Initialise();
}

void WaveManagerWaveMaster::StartSpawning() {
    WaveManager::StartSpawning();
    m_currentTier = 0;
    ClearCounts();
}

void WaveManagerWaveMaster::StopSpawning() {
    WaveManager::StopSpawning();
    ResetWaves();
}

void WaveManagerWaveMaster::ResetWaves() {
    for (const Tier& tier : m_tiers) tier.m_wave->CancelAndEndSpawning();
}

void WaveManagerWaveMaster::OnFrame() {
    if (CurrentState() != State::Running || m_isPaused) return;
    for (int i = 0; i < std::ssize(m_tiers); ++i) m_tiers[i].m_wave->SetWaveLoopingActive(InTierRange(i));
}

bool WaveManagerWaveMaster::InTierRange(int currentTier, int tier) const {
    // With current tier 3 and 2 tiers kept, tiers 1 to 3 are in range, and 0 and 4 are not.
    return tier >= currentTier - m_numTiersKeep && tier <= currentTier;
}

void WaveManagerWaveMaster::OnHitWithCombo() {
    ++m_comboCount;
    Evaluate();
}

void WaveManagerWaveMaster::OnHitWithFruit() {
    ++m_fruitCount;
    Evaluate();
}

void WaveManagerWaveMaster::OnNoHit() {
    ++m_missCount;
    Evaluate();
}

void WaveManagerWaveMaster::Evaluate() {
    const Tier& tier = m_tiers.at(m_currentTier);
    const bool falls = IsReached(m_missCount, tier.m_noHitArrowsToFallBack);
    const bool climbs = IsReached(m_comboCount, tier.m_consecutiveCombosToAdvance) ||
                        IsReached(m_fruitCount, tier.m_consecutiveFruitsToAdvance);
    if (!falls && !climbs) return;

    // Cleared even if there is no tier to move to, so at the top the counts start over from 0.
    ClearCounts();
    // A fall wins when both rules are met.
    falls ? PreviousTier() : NextTier();
}

void WaveManagerWaveMaster::ActivateTier(int tier) {
    if (tier < 0 || tier >= std::ssize(m_tiers)) return;
    // Stored before the event, so that a listener who asks for the current tier gets the new one.
    const int previous = std::exchange(m_currentTier, tier);
    OnTierChanged.Raise(previous, tier);
}

}  // namespace orvex
