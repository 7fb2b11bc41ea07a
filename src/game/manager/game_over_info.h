#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/types/game_types.h"
#include "game/scoring/bonuses/score_bonus.h"

namespace orvex {

class Level;
class LevelRewardConfig;

/// The end bonuses of one game. The numbers stay 0 in a level without a time or an accuracy bonus.
struct BonusCalculationInfo {
    float m_timeBonus = 0;  ///< Points.
    float m_timePercentBonus = 0;
    float m_accuracyBonus = 0;  ///< Points.
    float m_accuracyPercentBonus = 0;
    std::vector<ScoreBonus::BonusData> m_bonusesData;
};

/// The currency that one game has earned.
struct CurrencyRewardInfo {
    int TotalReward() const {
        return m_accuracyReward + m_timeReward + m_firstPlayReward + m_firstPassReward + m_gradeReward;
    }
    std::string ToString() const {
        return fmt::format("[CurrencyRewardInfo] accuracy: {} time: {} firstPlay: {} firstPass: {} grade: {}",
                           m_accuracyReward, m_timeReward, m_firstPlayReward, m_firstPassReward, m_gradeReward);
    }

    int m_accuracyReward = 0;
    int m_timeReward = 0;
    int m_firstPlayReward = 0;
    int m_firstPassReward = 0;
    int m_gradeReward = 0;
    Ref<LevelRewardConfig> Config;  ///< Empty when the level pays nothing.
};

/// What the results screens show.
struct GameOverInfo {
    Ref<Level> m_level;
    int m_score = 0;
    int m_previousScore = -1;  ///< The best before this game; -1 for none.
    int m_fruitSliced = 0;
    int m_fruitSpawned = 0;
    float m_time = 0;
    std::string m_grade;
    int m_gradeIndex = 0;
    bool m_win = false;
    bool m_abortedGame = false;
    bool m_isFirstPlay = false;
    bool m_isFirstPass = false;
    bool m_newPersonalBest = false;
    BonusCalculationInfo m_bonusCalculationInfo;
    CurrencyRewardInfo m_rewardInfo;
    GameOverReason m_gameOverReason{};
};

}  // namespace orvex
