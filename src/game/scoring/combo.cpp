/*
 * Scores a group of cuts as a whole. GetComboScore checks the number of cuts, then calls the
 * begin, per-cut and end hooks in that order, and a refusal at any point gives 0. PerfectCombo
 * relies on the order, since it clears its tally in the first hook, fills it in the second and
 * judges it in the third.
 */
#include "game/scoring/combo.h"

#include <algorithm>
#include <cmath>

#include "core/logging/logging.h"
#include "game/waves/wave_manager.h"

namespace orvex {

DESCRIBE_TYPE(Combo) {
    FIELD(m_fruitCountComparison);
    FIELD(m_fruitCount);
    FIELD(m_scoreMultiplier);
    FIELD(m_scoreBonus);
    FIELD(m_effectTemplate);
}

DESCRIBE_TYPE(PerfectCombo) {}

DESCRIBE_TYPE(ReflexCombo) { FIELD(m_maxLifetime); }

int Combo::GetComboScore(std::span<const SliceInfo> cuts) {
    if (!Utils::PerformOperation(m_fruitCountComparison, static_cast<int>(cuts.size()), m_fruitCount)) return 0;
    BeginFruitSlicedProcessingInternal(cuts);
    for (const SliceInfo& cut : cuts)
        if (!ProcessFruitSliceInternal(cut)) return 0;
    if (!EndFruitSlicedProcessingInternal(cuts)) return 0;
    // Only the product is rounded down: a bonus of 10 and a multiplier of 1.5 give 10 + floor(7.5)
    // = 17 for 5 cuts.
    return m_scoreBonus + static_cast<int>(std::floor(m_scoreMultiplier * static_cast<float>(cuts.size())));
}

bool PerfectCombo::ProcessFruitSliceInternal(const SliceInfo& cut) {
    const auto wave = std::ranges::find(m_fruitSlicedPerWave, cut.m_waveId, &std::pair<int, int>::first);
    // A new wave enters at 0 and is raised at once, so cuts from waves 4, 4 and 5 leave (4, 2) and
    // (5, 1).
    ++(wave == m_fruitSlicedPerWave.end() ? m_fruitSlicedPerWave.emplace_back(cut.m_waveId, 0) : *wave).second;
    return true;
}

bool PerfectCombo::EndFruitSlicedProcessingInternal(std::span<const SliceInfo>) {
    return WaveManager::Instance && std::ranges::any_of(m_fruitSlicedPerWave, [](const auto& wave) {
               const int spawned = WaveManager::Instance->GetNumberOfFruitSpawnedInWave(wave.first);
               // Each listed wave has at least one cut, so without the first test a spawn count of
               // 0 would pass as a full wave.
               return spawned >= 1 && wave.second >= spawned;
           });
}

bool ReflexCombo::ProcessFruitSliceInternal(const SliceInfo&) {
    Logging::LogError("disabled reflex bonus, currently no used and stopping refactor of the slice system");
    return false;
}

}  // namespace orvex
