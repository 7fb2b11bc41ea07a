/*
 * Applies the basic rules for cuts: points or penalty, whether a bomb ends the game, and which
 * combos a group of cuts earns.
 */
#include "game/scoring/scoring_system.h"

#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_config.h"

namespace orvex {

DESCRIBE_TYPE(ScoringSystem) {
    FIELD(m_scorePerFruitSliced);
    FIELD(m_bombPenalty);
    FIELD(m_bombEndsGame);
    FIELD(m_combos);
    FIELD(m_inGameBonuses);
}

bool ScoringSystem::EvaluateEndGame(const FruitSlicedEvent& sliced) const {
    return m_bombEndsGame && sliced.m_fruitConfig->m_isBomb;
}

int ScoringSystem::EvaluateFruitSlicedPoints(const FruitSlicedEvent& sliced) {
    return sliced.m_fruitConfig->m_isBomb ? m_bombPenalty : m_scorePerFruitSliced;
}

std::span<const ScoringSystem::AchievedCombo> ScoringSystem::GetAchievedCombos(std::span<const SliceInfo> cuts) {
    m_achievedCombos.clear();
    // Every combo is judged on the same cuts independently, so one group can earn several. Scores
    // of 0 or less are left out.
    for (const Ref<Combo>& combo : m_combos)
        if (const int score = combo->GetComboScore(cuts); score > 0) m_achievedCombos.push_back({combo, score});
    return m_achievedCombos;
}

}  // namespace orvex
