/*
 * Drives missions with gameplay events, statistics and other missions, and checks their progress,
 * claims and rewards. Events advance a mission, completion makes it ready to collect, and
 * collecting pays its reward and may open what follows. Chains repeat that cycle step by step,
 * while groups count the missions they track. Several tests restart in the middle to show that
 * progress and collected rewards come from the saves, and boards and trophy stands are checked as
 * views of the same missions.
 */
#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/objects/missions_data.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "game/levels/level_setlist.h"
#include "progression/achievements/achievement_base.h"
#include "progression/missions/mission_kinds.h"
#include "progression/stats/stats_manager.h"
#include "progression_test.h"
#include "world/areas/area_manager.h"

namespace orvex {
namespace {

using MissionsTest = ProgressionTest;

TEST_F(MissionsTest, EventMissionCountsMatchesOfItsRulesAndArea) {
    StartProgression();
    auto& mission = dynamic_cast<MissionEvent&>(MissionNamed("combos"));
    GameRules listed;
    GameRules unlisted;
    // With a list of rules set, the combo of 2 is too small and the unlisted rules do not match.
    // The listed combo counts, and so does the one without rules. The area restriction then stops
    // the last one, which leaves 2 of 5, or 0.4.
    mission.m_gameRules = {listed};
    Combo(2);
    Combo(3, unlisted);
    Combo(3, listed);
    Combo(3);
    mission.m_areaRestriction = {AreaType::Zen};
    Combo(3);
    EXPECT_FLOAT_EQ(mission.GetCompletionPercent(), 0.4f);

    Restart();
    StartProgression();
    // The new run loads the mission again without the area restriction set above. Five more combos
    // complete it, and the value stops at the target of 5.
    for (int i = 0; i < 5; ++i) Combo(4);
    EXPECT_TRUE(MissionNamed("combos").IsCompleteNotCollected());
    EXPECT_EQ(MissionNamed("combos").GetCompletionCurrentValue(), 5);
}

TEST_F(MissionsTest, StatMissionShowsItsBestRoundedUpButCompletesOnTheStatistic) {
    StartProgression();
    Stat& score = *StatsManager::Instance()->GetStat(Load<StatConfig>("progression/stats#last_score"));
    // The best value is kept when the statistic drops to 2, and 199.5 is shown as 200. Completion
    // looks at the real number, so the mission stays open until the statistic itself reaches 200.
    score.SetValue(199.5f);
    score.SetValue(2);
    EXPECT_EQ(MissionNamed("high_score").GetCompletionCurrentValue(), 200);
    EXPECT_FALSE(MissionNamed("high_score").IsComplete());
    score.SetValue(200);
    EXPECT_TRUE(MissionNamed("high_score").IsComplete());
}

TEST_F(MissionsTest, ChainIsClaimedStepByStepAndCountsForItsGroupAtTheEnd) {
    StartProgression();
    Spawn(R"({ "from": "@templates/missions/board" })");
    // Goes 10 past the first step's target of 50. The count runs on through the chain, so after
    // the claim the board shows 60 of 250 and not 10.
    Slice(60);
    EndGame(0);
    Step();
    // A finished step is not a finished chain, so the group does not count it yet.
    EXPECT_EQ(MissionNamed("gardener").GetCompletionCurrentValue(), 0);
    ASSERT_TRUE(Find("Claim").IsActive());
    Find<Button>("Claim").OnClick().Raise();
    EXPECT_EQ(Starfruit().GetBalance(), 20);
    EXPECT_FALSE(Find("Claim").IsActive());
    EXPECT_EQ(TextOf("Count"), "60/250");

    Restart();
    StartProgression();
    Mission& chain = MissionNamed("harvest");
    // Adds to the saved 60 to make 1000, which completes both remaining steps at once. Each still
    // needs its own claim, and the payments add up to 20 + 50 + 100 = 170.
    Slice(940);
    chain.CollectReward();
    EXPECT_TRUE(chain.IsCompleteNotCollected());
    EXPECT_EQ(chain.Reward().m_amount, 100);
    chain.CollectReward();
    EXPECT_TRUE(chain.IsCollected());
    EXPECT_EQ(Starfruit().GetBalance(), 170);
    EXPECT_EQ(MissionNamed("gardener").GetCompletionCurrentValue(), 1);
}

TEST_F(MissionsTest, ChainStepCountsOnceWhateverTheOrderAndTheSavedIndex) {
    // Stored before the manager spawns, so the chain starts from an index that is out of range and
    // has to recover from it.
    PlayerDataManager::Instance().Get<MissionsPlayerDataObject>().SetCompletionValue("chain", -3);
    // The same combo mission is a step of the chain and an entry of the manager, listed after the
    // group that contains it. One combo must still count as 1, not once for each route.
    const auto& manager = Spawn<MissionManager>(R"({ "MissionManager": { "m_missions": [
        { "type": "MissionTrackOtherMissions", "m_id": "group", "m_missionsToTrack": [
            { "type": "MissionIncremental", "m_id": "chain", "m_increments": [["@progression/missions#combos", 5]] }] },
        "@progression/missions#combos"] } })");
    Step();
    Combo(3);
    EXPECT_EQ(manager.m_missions[0].As<MissionTrackOtherMissions>()->m_missionsToTrack[0]->GetCompletionCurrentValue(),
              1);
}

TEST_F(MissionsTest, GroupOpensWithItsAreaAndCompletesWithItsMembers) {
    StartProgression();
    EXPECT_FALSE(MissionNamed("gardener").IsActive());
    AreaManager::OnAreaEntered->Raise(AreaType::BladesArea);
    EXPECT_TRUE(MissionNamed("gardener").IsActive());

    PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>().UnlockArea(AreaType::DojoInterior);
    Step();
    for (const char* name : {"first_game", "combos", "visit_shop", "open_pad"}) MissionNamed(name).Complete();
    // Four missions were completed by name, so the fifth has to come from the area events above.
    EXPECT_EQ(MissionNamed("apprentice").GetCompletionCurrentValue(), 5);
    MissionNamed("first_purchase").Complete();
    EXPECT_TRUE(MissionNamed("apprentice").IsComplete());
    // The six members and the group itself are all complete and unclaimed, which makes 7.
    EXPECT_EQ(MissionManager::Instance->ReadyToCollectMissionCount(), 7);
}

TEST_F(MissionsTest, ARewardAddedLaterStillArrivesButCurrencyDoesNotRepeat) {
    StartProgression();
    EndGame(0);
    MissionNamed("first_game").CollectReward();
    EXPECT_TRUE(MissionNamed("first_purchase").IsActive());

    Restart();
    auto& prize = Load<Unlockable>("items/blade_jade");
    // Changed before progression starts, because the start is when rewards of missions already
    // collected are looked at again. The blade is then unlocked late, while the 30 paid in the
    // first run is not paid a second time.
    MissionNamed("first_game").m_reward.m_giveUnlock = true;
    MissionNamed("first_game").m_reward.m_unlockable = prize;
    StartProgression();
    EXPECT_TRUE(prize.IsUnlocked());
    EXPECT_EQ(Starfruit().GetBalance(), 30);
    EXPECT_EQ(MissionNamed("collector").GetCompletionCurrentValue(), 1);
}

TEST_F(MissionsTest, SetlistMissionsAllHearTheEventThatCompletesTheFirst) {
    PlayerDataManager::Instance().Get<GameLevelsPlayerDataObject>();
    Level levels[2];
    levels[0].m_id = "one";
    levels[1].m_id = "two";
    LevelSetlist setlist;
    setlist.m_levels = {levels[0], levels[1]};
    StartProgression();

    using enum MissionSetlists::CompletionRequirement;
    MissionSetlists missions[3];
    for (int i = 0; const auto requirement : {AllAttempted, AllPassed, AllMinimumGrade}) {
        MissionSetlists& mission = missions[i];
        // The id takes the old value of i and then advances it, so the ids match the array
        // positions.
        mission.m_id = std::to_string(i++);
        mission.m_setlists = {setlist};
        mission.m_requirement = requirement;
        mission.m_minimumGradeIndex = 1;
        mission.Initialize();
    }
    EndGame(10, levels[0], 1);
    EndGame(10, levels[1], 2);
    // A single event reaches all three missions. The first completes while it is being delivered,
    // and that must not keep the others from hearing it.
    setlist.OnLevelCompleted(nullptr);
    EXPECT_TRUE(missions[0].IsComplete());
    EXPECT_TRUE(missions[1].IsComplete());
    // Index 1 meets the minimum on the first level, but index 2 misses it on the second, so one of
    // the two counts.
    EXPECT_EQ(missions[2].GetCompletionCurrentValue(), 1);
}

TEST_F(MissionsTest, TrophyStandFollowsItsMissionThoughItStartsFirst) {
    Spawn(R"({ "from": "@templates/missions/trophy_stand" })");
    // The stand gets a step of its own before any mission manager exists, so it has to connect
    // once progression appears.
    Step();
    StartProgression();
    EndGame(120);
    EXPECT_EQ(TextOf("Progress"), "120 / 200");
    EXPECT_FALSE(Find("Trophy").IsActive());
    EndGame(200);
    EXPECT_TRUE(Find("Trophy").IsActive());
    // Nothing was claimed in this test: the star is unlocked by completing the mission alone.
    EXPECT_TRUE(Load<Unlockable>("items/golden_star").IsUnlocked());
}

TEST_F(MissionsTest, ABoardFollowsItsChainThroughAClaimToTheNextStep) {
    Spawn(R"({ "from": "@templates/missions/board" })");
    Step();
    StartProgression();
    EXPECT_FALSE(Find("Lock").IsActive());
    Slice(20);
    EXPECT_EQ(TextOf("Count"), "20/50");
    // 20 of the 50 needed for the first step fill 0.4 of the bar.
    EXPECT_FLOAT_EQ(Find<Image>("Bar").FillAmount(), 0.4f);
    EXPECT_FALSE(Find("Claim").IsActive());

    Slice(30);
    EXPECT_TRUE(Find("Claim").IsActive());
    EXPECT_FALSE(Find("Progress").IsActive());
    // Remembered so that the check covers just this claim, whatever the slices may have earned.
    const int balance = Starfruit().GetBalance();
    Find<Button>("Claim").OnClick().Raise();
    EXPECT_EQ(Starfruit().GetBalance(), balance + 20);
    EXPECT_FALSE(Find("Claim").IsActive());
    // The chain has further steps, so the board moves on to the next target and its reward of 50
    // instead of showing that it is done.
    EXPECT_FALSE(Find("Done").IsActive());
    EXPECT_EQ(TextOf("Count"), "50/250");
    EXPECT_EQ(TextOf("Amount"), "50");
}

}  // namespace
}  // namespace orvex
