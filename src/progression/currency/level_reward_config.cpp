/*
 * Works out what a result earns and pays it into the player's balance. Calculate only builds the
 * breakdown; the longer RewardCurrency passes that to the shorter one for payment, then returns
 * it.
 */
#include "progression/currency/level_reward_config.h"

#include "engine/math/scalar.h"

namespace orvex {

DESCRIBE_TYPE(LevelRewardConfig::RewardGrade) {
    FIELD(m_grade);
    FIELD(m_rewardAmount);
    FIELD(m_show);
}

DESCRIBE_TYPE(LevelRewardConfig) {
    FIELD(m_rewardCurrency);
    FIELD(m_rewardGrades);
    FIELD(m_rewardTime);
    FIELD(m_rewardAccuracy);
    FIELD(m_rewardFirstPlay);
    FIELD(m_rewardFirstPass);
}

DESCRIBE_TYPE(RewardConfig) {
    FIELD(m_rewardCurrency);
    FIELD(m_rewardAmount);
}

CurrencyRewardInfo LevelRewardConfig::Calculate(std::string_view grade, float timePercent, float accuracyPercent,
                                                bool isFirstPlay, bool isFirstPass) {
    // Each part is rounded by itself, and the fractions are not clamped: an accuracy amount of 200
    // at 0.876 gives 175.2, so 175.
    return {.m_accuracyReward = RoundToInt(static_cast<float>(m_rewardAccuracy) * accuracyPercent),
            .m_timeReward = RoundToInt(static_cast<float>(m_rewardTime) * timePercent),
            .m_firstPlayReward = isFirstPlay ? m_rewardFirstPlay : 0,
            .m_firstPassReward = isFirstPass ? m_rewardFirstPass : 0,
            .m_gradeReward = GradeAmount(grade),
            .Config = this};
}

int LevelRewardConfig::GradeAmount(std::string_view grade) const {
    int sameLetter = 0;
    for (const RewardGrade& row : m_rewardGrades) {
        // An exact match ends the search, while a shared first letter is only remembered, so an
        // exact row further down still wins. With rows A, B and C, "A+" earns A's amount and "D"
        // earns 0.
        if (row.m_grade == grade) return row.m_rewardAmount;
        if (!grade.empty() && row.m_grade.starts_with(grade.front())) sameLetter = row.m_rewardAmount;
    }
    return sameLetter;
}

void LevelRewardConfig::RewardCurrency(const CurrencyRewardInfo& info) const {
    if (m_rewardCurrency) m_rewardCurrency->ModifyBalance(info.TotalReward());
}

CurrencyRewardInfo LevelRewardConfig::RewardCurrency(std::string_view grade, float timePercent, float accuracyPercent,
                                                     bool isFirstPlay, bool isFirstPass) {
    // Calculate is virtual, so a subclass's formula also decides what is paid here.
    const CurrencyRewardInfo info = Calculate(grade, timePercent, accuracyPercent, isFirstPlay, isFirstPass);
    RewardCurrency(info);
    return info;
}

}  // namespace orvex
