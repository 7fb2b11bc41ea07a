#pragma once

#include <string>
#include <unordered_map>

#include "core/utility/ranged_values.h"
#include "game/scoring/bonuses/score_bonus.h"

namespace orvex {

class Fruit;
class GameEventArrowShot;

/// Pays for finishing quickly.
class ScoreBonusTime : public ScoreBonus {
    DECLARE_TYPE(ScoreBonusTime, ScoreBonus);

public:
    BonusData GetScoreBonus(const GameManager& game) const override;

    RangedFloat m_timeRange;  ///< Seconds: all of the bonus at the minimum, none at the maximum.
};

/// Pays for the share of arrows that hit.
class ScoreBonusAccuracy : public ScoreBonus {
    DECLARE_TYPE(ScoreBonusAccuracy, ScoreBonus);

public:
    void StartTracking() override;
    void EndTracking() override;
    BonusData GetScoreBonus(const GameManager& game) const override;

private:
    void OnArrowShot(const GameEventArrowShot& shot);

    std::unordered_map<std::string, int> m_arrowHitCounts;
};

/// Pays for needing few shots, in proportion to the share of the fruit that was cut.
class ScoreBonusPar : public ScoreBonus {
    DECLARE_TYPE(ScoreBonusPar, ScoreBonus);

public:
    void StartTracking() override;
    void EndTracking() override;
    BonusData GetScoreBonus(const GameManager& game) const override;

private:
    void OnArrowShot() { ++m_shotsTaken; }

    RangedInt m_par;  ///< Shots: all of the bonus at the minimum, none at the maximum.
    int m_shotsTaken = 0;
};

}  // namespace orvex
