/*
 * Checks that a wallet never goes below zero and outlives a restart, and that level rewards add up
 * from grade, accuracy, time and first-time bonuses.
 */
#include "progression/currency/level_reward_config.h"
#include "progression_test.h"

namespace orvex {
namespace {

using CurrencyTest = ProgressionTest;

TEST_F(CurrencyTest, WalletRefusesDebtAndIsKept) {
    Spawn(R"({ "from": "@templates/shop/balance" })");
    EXPECT_TRUE(Starfruit().ModifyBalance(30));
    // Refused as a whole: the balance stays 30, so taking 20 next leaves 10.
    EXPECT_FALSE(Starfruit().ModifyBalance(-31));
    EXPECT_TRUE(Starfruit().ModifyBalance(-20));
    CurrencyConfig other;
    other.m_currencyID = "other";
    other.ModifyBalance(500);
    // The label counts towards the new balance over time, so it still shows 0 here. The 500 of the
    // other currency must never appear in it.
    EXPECT_EQ(TextOf("Amount"), "0");
    StepSeconds(0.6f);
    EXPECT_EQ(TextOf("Amount"), "10");

    Restart();
    EXPECT_EQ(Starfruit().GetBalance(), 10);
    EXPECT_TRUE(Starfruit().ModifyBalance(-10));
}

TEST_F(CurrencyTest, RewardGoesByGradeAndRoundsHalvesToEven) {
    LevelRewardConfig config;
    config.m_rewardGrades = {{"A+", 50}, {"A", 40}, {"B", 20}};
    // A grade without its own entry falls back to its letter: "A-" pays 40 like "A", and "B+" pays
    // 20. Unlisted letters and an empty grade pay nothing.
    for (const auto& [grade, amount] : {std::pair{"A+", 50}, {"A", 40}, {"A-", 40}, {"B+", 20}, {"S", 0}, {"", 0}}) {
        EXPECT_EQ(config.Calculate(grade, 0, 0, false, false).TotalReward(), amount) << grade;
    }

    config.m_rewardAccuracy = 25;
    config.m_rewardTime = 7;
    config.m_rewardFirstPlay = 100;
    config.m_rewardFirstPass = 1000;
    // Half of 7 is 3.5 and becomes 4, while half of 25 is 12.5 and becomes 12. No currency is set
    // yet, so the sum is returned but not paid.
    EXPECT_EQ(config.RewardCurrency("B", 0.5f, 0.5f, true, false).TotalReward(), 20 + 4 + 12 + 100);
    EXPECT_EQ(Starfruit().GetBalance(), 0);
    config.m_rewardCurrency = Starfruit();
    // The unlisted grade adds nothing; 0.3 * 25 = 7.5 rounds to 8, and the first pass adds 1000.
    config.RewardCurrency("S", 0, 0.3f, false, true);
    EXPECT_EQ(Starfruit().GetBalance(), 1008);
}

}  // namespace
}  // namespace orvex
