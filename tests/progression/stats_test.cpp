#include "progression/stats/stats_manager.h"
#include "progression_test.h"

namespace orvex {
namespace {

class StatsTest : public ProgressionTest {
public:
    StatsTest() { StartProgression(); }

    static StatConfig& Config(std::string_view name) {
        return Load<StatConfig>(fmt::format("progression/stats#{}", name));
    }
    static Stat& StatNamed(std::string_view name) { return *StatsManager::Instance()->GetStat(Config(name)); }
};

TEST_F(StatsTest, EveryKindReachesTheBoardAndSurvivesARestart) {
    Slice(5);
    EXPECT_EQ(StatNamed("fruit_per_game").Value(), 0) << "no games to divide by";
    EndGame(90);
    EndGame(40);
    Slice(3);

    Restart();
    StartProgression();
    Spawn(R"({ "from": "@templates/stats/board" })");
    const auto shown = [](std::string_view line) { return TextOf(*Find(line).Find("Number")); };
    EXPECT_EQ(shown("FruitSliced"), "5") << "the last three were never saved";
    EXPECT_EQ(shown("FruitPerGame"), "2.5");
    EXPECT_EQ(shown("LastScore"), "40");
    EXPECT_EQ(StatNamed("last_score").MaxValue(), 90);

    StatsManager::Instance()->ResetAllStats();
    EXPECT_EQ(shown("FruitPerGame"), "0.0");
    EXPECT_TRUE((StatsManager::StatCondition{Config("fruit_sliced"), Stat::ValueType::Max, Utils::Operator::EqualTo, 5})
                    .IsConditionMet());
}

TEST_F(StatsTest, EventsCountOnlyUnderListedRulesThatTrackStats) {
    GameRules listed;
    GameRules unlisted;
    GameRules untracked;
    untracked.m_trackStats = false;
    Config("fruit_sliced").m_gameRules = {listed, untracked};
    Slice(1, listed);
    Slice(2, unlisted);
    Slice(4, untracked);
    Slice(8);
    Config("fruit_sliced").m_gameRulesNeedToFindMatch = true;
    Slice(16);
    EXPECT_EQ(StatNamed("fruit_sliced").Value(), 9);

    Combo(2);
    Combo(3);
    EXPECT_EQ(StatNamed("combos").Value(), 1);
}

TEST_F(StatsTest, SavingDoesNotRevertWhatHasChangedSince) {
    EndGame(10);
    Slice(7);
    Step(2);
    EXPECT_EQ(StatNamed("fruit_sliced").Value(), 7);

    PlayerDataManager::Instance().PlayerChanged();
    EXPECT_EQ(StatNamed("fruit_sliced").Value(), 0);
}

TEST_F(StatsTest, DisplayReportsAStatisticThatIsNotKept) {
    const ExpectedErrors errors{"Did not find this stat:in_any_mode"};
    Spawn(
        R"({ "from": "@templates/stats/line", "StatDisplay": { "m_statConfig": "@progression/stats#in_any_mode" } })");
}

}  // namespace
}  // namespace orvex
