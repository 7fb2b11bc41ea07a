/*
 * Runs the steps of a cut bonus in a fixed order: test, game event, effect, points. Subclasses
 * supply the test and can replace the effect step, but the points returned are m_scoreBonus
 * whatever they show.
 */
#include "game/scoring/bonuses/in_game_bonus.h"

#include "core/events/gameplay_events.h"
#include "core/pools/object_pool.h"
#include "gameplay/fruit/fruit.h"

namespace orvex {

DESCRIBE_TYPE(InGameBonus) {
    FIELD(m_scoreBonus);
    FIELD(m_effectTemplate).Required();
}

int InGameBonus::GetScoreBonus(const GameManager* game, const WaveManager* waveManager,
                               const FruitSlicedEvent& sliced) {
    if (!IsBonusAchieved(game, waveManager, sliced)) return 0;
    GameEventFruitBonusAchieved(this, m_scoreBonus).Trigger();
    OnAchievedBonus(sliced);
    return m_scoreBonus;
}

// Tier 0 stands for a bonus without tiers.
void InGameBonus::OnAchievedBonus(const FruitSlicedEvent& sliced) { ShowEffect(sliced, 0, m_scoreBonus); }

Ref<BonusEffectBase> InGameBonus::SpawnEffectTemplate(Vec3 position) {
    return ObjectPool::GetObject(m_effectTemplate, position, Quat());
}

void InGameBonus::ShowEffect(const FruitSlicedEvent& sliced, int tier, int score) {
    // With no effect to show, the text is skipped, but GetScoreBonus still returns the points.
    if (const Ref<BonusEffectBase> effect = SpawnEffectTemplate(sliced.m_slicedPosition))
        effect->Init({tier, 1, score});
}

}  // namespace orvex
