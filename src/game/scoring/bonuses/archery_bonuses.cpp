/*
 * Works out three end-game rows: time, accuracy and shots used. The time row reads the game's
 * clock when it is asked, while the other two count events between StartTracking and EndTracking,
 * so their counts mean something only after tracking has begun. Whatever the source, the result is
 * reduced to a share from 0 to 1 and handed to Row, which turns it into points.
 */
#include "game/scoring/bonuses/archery_bonuses.h"

#include <algorithm>

#include "core/events/gameplay_events.h"
#include "core/utility/time_utils.h"
#include "game/manager/game_manager.h"
#include "gameplay/fruit/fruit.h"

namespace orvex {
namespace {

/// 1 up to `best`, falling to 0 at `worst`.
float ShareLeft(float value, float best, float worst) {
    // This test comes first, so equal bounds never reach the division: a value up to them gives 1,
    // and a larger one gives 0. With best 30 and worst 90, a value of 45 gives 1 - 15 / 60 = 0.75.
    if (value <= best) return 1;
    return value >= worst ? 0 : 1 - (value - best) / (worst - best);
}

}  // namespace

DESCRIBE_TYPE(ScoreBonusTime) { FIELD(m_timeRange); }

ScoreBonus::BonusData ScoreBonusTime::GetScoreBonus(const GameManager& game) const {
    return Row(ShareLeft(game.GameTime(), m_timeRange.m_min, m_timeRange.m_max),
               {Utils::GetTimerString(game.GameTime())});
}

DESCRIBE_TYPE(ScoreBonusAccuracy) {}

void ScoreBonusAccuracy::StartTracking() {
    m_arrowHitCounts.clear();
    GameEvent::AddEventTypeCallback<GameEventArrowShot>(this, &ScoreBonusAccuracy::OnArrowShot);
    Fruit::OnFruitSliced->Subscribe(this, [this](Fruit& fruit, FruitHalf*, FruitHalf*, const FruitSlicedEvent&) {
        // Looks up without inserting, so a cut by something that OnArrowShot did not record adds
        // no entry.
        if (const auto arrow = m_arrowHitCounts.find(fruit.SlicedById()); arrow != m_arrowHitCounts.end())
            ++arrow->second;
    });
}

void ScoreBonusAccuracy::EndTracking() {
    GameEvent::RemoveEventTypeCallback<GameEventArrowShot>(this, &ScoreBonusAccuracy::OnArrowShot);
    Fruit::OnFruitSliced->UnsubscribeAll(this);
}

void ScoreBonusAccuracy::OnArrowShot(const GameEventArrowShot& shot) {
    // The entry starts at 0 so that a miss still counts among the arrows shot.
    if (!shot.m_pausedWhenShot) m_arrowHitCounts[shot.m_arrowId] = 0;
}

ScoreBonus::BonusData ScoreBonusAccuracy::GetScoreBonus(const GameManager&) const {
    // An arrow counts once however many fruit it cuts: counts of 3, 0, 1 and 0 give 2 / 4 = 0.5.
    const auto hits = std::ranges::count_if(m_arrowHitCounts, [](const auto& arrow) { return arrow.second > 0; });
    const float share = hits == 0 ? 0 : static_cast<float>(hits) / static_cast<float>(m_arrowHitCounts.size());
    return Row(share, {FormatNumber(share, "P0")});
}

DESCRIBE_TYPE(ScoreBonusPar) { FIELD(m_par); }

void ScoreBonusPar::StartTracking() {
    m_shotsTaken = 0;
    GameEvent::AddEventTypeCallback<GameEventArrowShot>(this, &ScoreBonusPar::OnArrowShot);
}

void ScoreBonusPar::EndTracking() {
    GameEvent::RemoveEventTypeCallback<GameEventArrowShot>(this, &ScoreBonusPar::OnArrowShot);
}

ScoreBonus::BonusData ScoreBonusPar::GetScoreBonus(const GameManager& game) const {
    const float economy =
        ShareLeft(static_cast<float>(m_shotsTaken), static_cast<float>(m_par.m_min), static_cast<float>(m_par.m_max));
    // Few shots are worth only as much as they cut: a player who hits nothing has saved no arrows.
    const int fruit = std::max(game.FruitSpawned(), game.FruitSliced());
    // With a par of 10 to 30, 15 shots give an economy of 0.75, and 8 fruit cut out of 10 bring
    // the share to 0.6.
    const float cut = fruit == 0 ? 0 : static_cast<float>(game.FruitSliced()) / static_cast<float>(fruit);
    return Row(economy * cut, {std::to_string(m_shotsTaken)});
}

}  // namespace orvex
