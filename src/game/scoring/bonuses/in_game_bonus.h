#pragma once

#include "engine/content/asset.h"
#include "game/scoring/effects/bonus_effect_base.h"

namespace orvex {

class GameManager;
class WaveManager;
struct FruitSlicedEvent;

/// Extra points for a single cut that is special, with a floating text at the cut.
class InGameBonus : public Asset {
    DECLARE_TYPE(InGameBonus, Asset);

public:
    /// 0 when it is not achieved. The game has already recorded the cut. Either manager may be null.
    int GetScoreBonus(const GameManager* game, const WaveManager* waveManager, const FruitSlicedEvent& sliced);
    /// When play begins.
    virtual void ResetValues() {}

protected:
    virtual bool IsBonusAchieved(const GameManager* game, const WaveManager* waveManager,
                                 const FruitSlicedEvent& sliced) = 0;
    virtual void OnAchievedBonus(const FruitSlicedEvent& sliced);
    /// Empty when the pool has none to lend.
    virtual Ref<BonusEffectBase> SpawnEffectTemplate(Vec3 position);
    void ShowEffect(const FruitSlicedEvent& sliced, int tier, int score);

    int m_scoreBonus = 0;

private:
    Ref<BonusEffectBase> m_effectTemplate;
};

}  // namespace orvex
