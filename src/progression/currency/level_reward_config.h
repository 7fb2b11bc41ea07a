#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/manager/game_over_info.h"
#include "progression/currency/currency_config.h"

namespace orvex {

/// How a level or a mode turns a result into currency.
class LevelRewardConfig : public Asset {
    DECLARE_TYPE(LevelRewardConfig, Asset);

public:
    using CurrencyRewardInfo = orvex::CurrencyRewardInfo;

    /// A grade without a row of its own takes the last row that begins with the same letter.
    struct RewardGrade {
        DECLARE_RECORD(RewardGrade);
        std::string m_grade;
        int m_rewardAmount = 0;
        bool m_show = true;  ///< Whether the results list this row.
    };

    /// The percentages are fractions: 1 earns the whole amount.
    virtual CurrencyRewardInfo Calculate(std::string_view grade, float timePercent, float accuracyPercent,
                                         bool isFirstPlay, bool isFirstPass);
    void RewardCurrency(const CurrencyRewardInfo& info) const;
    CurrencyRewardInfo RewardCurrency(std::string_view grade, float timePercent, float accuracyPercent,
                                      bool isFirstPlay, bool isFirstPass);

    Ref<CurrencyConfig> m_rewardCurrency;  ///< Without one, rewards are worked out but not paid.
    std::vector<RewardGrade> m_rewardGrades{{"A"}, {"B"}, {"C"}};
    int m_rewardTime = 0;
    int m_rewardAccuracy = 0;
    int m_rewardFirstPlay = 0;
    int m_rewardFirstPass = 0;

private:
    int GradeAmount(std::string_view grade) const;
};

/// An amount of a currency. Paying it is left to subclasses.
class RewardConfig : public Asset {
    DECLARE_TYPE(RewardConfig, Asset);

public:
    virtual void RewardCurrency() {}

    Ref<CurrencyConfig> m_rewardCurrency;
    int m_rewardAmount = 0;
};

}  // namespace orvex
