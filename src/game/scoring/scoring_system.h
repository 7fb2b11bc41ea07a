#pragma once

#include <span>
#include <vector>

#include "game/scoring/combo.h"

namespace orvex {

class Bomb;
class InGameBonus;
struct FruitSlicedEvent;

/// The points for cuts, bombs and combos under one set of rules.
class ScoringSystem : public Asset {
    DECLARE_TYPE(ScoringSystem, Asset);

public:
    struct AchievedCombo {
        Ref<Combo> m_combo;
        int m_score = 0;
    };

    virtual bool EvaluateEndGame(const FruitSlicedEvent& sliced) const;
    virtual bool EvaluateEndGame(const Bomb& /*bomb*/) const { return m_bombEndsGame; }
    /// Before in-game bonuses.
    virtual int EvaluateFruitSlicedPoints(const FruitSlicedEvent& sliced);
    /// Valid until the next call.
    std::span<const AchievedCombo> GetAchievedCombos(std::span<const SliceInfo> cuts);

    int m_scorePerFruitSliced = 0;
    int m_bombPenalty = -10;  ///< Added as it stands, for a bomb that is cut or hits the player's face.
    bool m_bombEndsGame = false;
    std::vector<Ref<Combo>> m_combos;
    std::vector<Ref<InGameBonus>> m_inGameBonuses;

private:
    std::vector<AchievedCombo> m_achievedCombos;
};

}  // namespace orvex
