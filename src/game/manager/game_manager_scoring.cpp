/*
 * Keeps the score of a running game. StartScoring resets the counters and subscribes to fruit,
 * bomb and combo events; each handler turns its event into points, passes them through ModifyScore
 * and refreshes the display with UpdateScore. A bomb can instead end the game through GameOver,
 * which calls StopScoring to unsubscribe and store the raw score before end bonuses are added.
 */
#include <algorithm>

#include "core/events/gameplay_events.h"
#include "game/manager/game_manager.h"
#include "game/scoring/bonuses/in_game_bonus.h"
#include "game/scoring/effects/combo_effect.h"
#include "gameplay/fruit/bomb.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_config.h"
#include "ui/screens/game/ui_game_display.h"

namespace orvex {
namespace {

Vec3 AveragePosition(std::span<const SliceInfo> cuts) {
    Vec3 sum(0);
    // With no cuts the sum stays zero and the divisor below becomes 1, so the result is the origin
    // and not a division by zero.
    for (const SliceInfo& cut : cuts) sum += cut.m_slicedPosition;
    return sum / static_cast<float>(std::max<std::size_t>(cuts.size(), 1));
}

}  // namespace

void GameManager::ResetCounters() {
    m_gameTimeElapsed = 0;
    m_currentScore = m_fruitSpawned = m_fruitSliced = m_fruitSkewered = m_bombsSliced = 0;
    m_fruitSlicedPerWave.clear();
}

void GameManager::StartScoring() {
    ResetCounters();
    m_isTrackingBonuses = true;
    for (const auto& bonus : m_currentLevel->m_endGameBonuses) bonus->StartTracking();
    if (const Ref<ScoringSystem> scoring = Scoring()) {
        for (const Ref<InGameBonus>& bonus : scoring->m_inGameBonuses) bonus->ResetValues();
    }
    GameEvent::AddEventTypeCallback<GameEventCombo>(this, &GameManager::OnCombo);
    // Shows the score of 0 that ResetCounters has just set, in place of the last game's.
    UpdateScore();
    Fruit::OnFruitSliced->Subscribe(this, &GameManager::OnFruitSliced);
    Fruit::OnFruitSkewered->Subscribe(this, &GameManager::OnFruitSkewered);
    Fruit::OnFruitLaunched->Subscribe(this, &GameManager::OnFruitLaunched);
    Bomb::OnBombExploded->Subscribe(this, &GameManager::OnBombExploded);
}

void GameManager::StopScoring() {
    Fruit::OnFruitSliced->Unsubscribe(this, &GameManager::OnFruitSliced);
    Fruit::OnFruitSkewered->Unsubscribe(this, &GameManager::OnFruitSkewered);
    Fruit::OnFruitLaunched->Unsubscribe(this, &GameManager::OnFruitLaunched);
    Bomb::OnBombExploded->Unsubscribe(this, &GameManager::OnBombExploded);
    m_rawEndGameScore = m_currentScore;
    // Bonus tracking ends once per StartScoring, even when GameOver runs again for a game that is
    // already over.
    if (!std::exchange(m_isTrackingBonuses, false)) return;
    for (const auto& bonus : m_currentLevel->m_endGameBonuses) bonus->EndTracking();
}

void GameManager::OnFruitLaunched(Fruit& fruit) {
    // Bombs are left out, so the count can be compared with m_fruitSliced, which leaves them out
    // as well.
    if (!fruit.Config()->m_isBomb) ++m_fruitSpawned;
}

void GameManager::OnFruitSkewered(Fruit&) { ++m_fruitSkewered; }

void GameManager::OnFruitSliced(Fruit& fruit, FruitHalf*, FruitHalf*, const FruitSlicedEvent& sliced) {
    const bool isBomb = sliced.m_fruitConfig->m_isBomb;
    ++(isBomb ? m_bombsSliced : m_fruitSliced);
    // Stored before the bonuses are evaluated, so a bonus that asks GetFruitSlicedInWave finds
    // this slice included. Bombs are in the list too.
    m_fruitSlicedPerWave[sliced.m_waveId].push_back(sliced);

    int points = 0;
    if (const Ref<ScoringSystem> scoring = Scoring()) {
        points = scoring->EvaluateFruitSlicedPoints(sliced);
        if (isBomb) ComboEffect::Show(CurrentRules()->m_bombSliceTextEffect, fruit.Owner().Position(), 0, points);
        for (const Ref<InGameBonus>& bonus : scoring->m_inGameBonuses)
            points += bonus->GetScoreBonus(this, m_currentWaveManager.Get(), sliced);
    }
    // Listeners get the points as evaluated, before the score changes. The score itself may move
    // by less, because ModifyScore stops at 0.
    OnFruitSlicedPoints->Raise(sliced, points);
    ModifyScore(points);
    UpdateScore();
}

// Returns a view into the stored list, empty for an unknown wave. Don't keep it: another slice in
// that wave or ResetCounters can invalidate it.
std::span<const FruitSlicedEvent> GameManager::GetFruitSlicedInWave(int waveId) const {
    const auto wave = m_fruitSlicedPerWave.find(waveId);
    return wave == m_fruitSlicedPerWave.end() ? std::span<const FruitSlicedEvent>() : wave->second;
}

void GameManager::OnBombExploded(Bomb& bomb, BombExplosionReason reason) {
    const Ref<ScoringSystem> scoring = Scoring();
    if (!scoring || !IsRunning()) return;
    // Checked before the penalty, so a bomb that ends the game takes no points.
    if (scoring->EvaluateEndGame(bomb)) return GameOver(GameOverReason::Fail);
    if (reason != BombExplosionReason::HitPlayerFace || scoring->m_bombPenalty == 0) return;
    ModifyScore(scoring->m_bombPenalty);
    UpdateScore();
}

void GameManager::OnCombo(const GameEventCombo& event) {
    m_cachedComboCount = static_cast<int>(event.FruitSliced.size());
    if (const Ref<ScoringSystem> scoring = Scoring())
        ProcessCombos(event.FruitSliced, scoring->GetAchievedCombos(event.FruitSliced));
}

// Combos from the same cuts share one position and one fruit count; only the score differs. The
// display is refreshed once, after all are added.
void GameManager::ProcessCombos(std::span<const SliceInfo> slicedFruits,
                                std::span<const ScoringSystem::AchievedCombo> combos) {
    for (const auto& [combo, score] : combos) {
        ModifyScore(score);
        ComboEffect::Show(combo->m_effectTemplate, AveragePosition(slicedFruits), static_cast<int>(slicedFruits.size()),
                          score);
    }
    UpdateScore();
}

// The score never drops below 0 and the excess is forgotten: 30 with -50 gives 0, and a following
// +20 gives 20. The order of gains and penalties therefore matters.
void GameManager::ModifyScore(int delta) { m_currentScore = std::max(0, m_currentScore + delta); }

void GameManager::UpdateScore() { m_uiGameDisplay->UpdateScore(m_currentScore); }

}  // namespace orvex
