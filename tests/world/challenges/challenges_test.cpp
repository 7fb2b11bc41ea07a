/*
 * Plays the small challenges, such as target puzzles, scoreboards, the dummy, the offering box and
 * the ladle, and checks their results. Puzzles and boards are hit or scored directly, and a log
 * collects each completion event as a state and a score. The mission props are moved or touched
 * through the rig, and a Mission tells whether that was enough. Saved records outlive the objects,
 * so some tests look at them through a second object.
 */
#include "core/events/flow_events.h"
#include "engine/text/text_graphic.h"
#include "game/world/basin_spoon.h"
#include "game/world/cumulative_hit_interaction.h"
#include "game/world/mission_props.h"
#include "game/world/ui_simple_game_scoreboard.h"
#include "gameplay/surfaces/environment_hit.h"
#include "player/grabbing/grab_triggers.h"
#include "progression/missions/mission.h"
#include "support/game/analytics_recorder.h"
#include "support/game/fruit_test.h"
#include "support/game/rig_test.h"
#include "ui/screens/minigames/skeet_shooting_score_display.h"

namespace orvex {
namespace {

using WorldInteraction::State;
using Results = std::vector<std::pair<State, int>>;

std::string TextOf(std::string_view name) { return std::string(SceneTest::Find<TextGraphic>(name).Text()); }

class ChallengesTest : public RigTest {
protected:
    ChallengesTest() { Listen(); }

    void Listen() {
        // Must come before the game is played, or the attempts would be missing from the saved
        // record.
        WorldInteraction::Record("");  // The save object listens from its first use.
        GameEvent::AddEventTypeCallback<GameEventWorldInteractionComplete>(&log, &Log::Add);
    }

    CumulativeHitInteraction& SpawnPuzzle(std::string_view fields) {
        return Spawn<CumulativeHitInteraction>(fmt::format(R"({{ "name": "Puzzle",
            "CumulativeHitInteraction": {{ "m_interactionObjects": ["A", "B", "C"], "m_objectsToActivate": ["Prize"], {} }},
            "children": [{{ "name": "A", "EnvironmentHit": {{}} }}, {{ "name": "B", "EnvironmentHit": {{}} }},
                         {{ "name": "C", "EnvironmentHit": {{}} }}, {{ "name": "Prize", "active": false }}] }})",
                                                           fields));
    }

    static void Hit(std::string_view targets) {
        // Each letter is one hit, in the order given: "AAB" hits A twice and then B.
        for (const char name : targets)
            Find<CumulativeHitInteraction>().AddInteractedObject(Find<EnvironmentHit>(std::string(1, name)));
    }

    UISimpleGameScoreboard& SpawnBoard(std::string_view fields) {
        return Spawn<UISimpleGameScoreboard>(fmt::format(R"({{ "name": "Board",
            "UISimpleGameScoreboard": {{ "m_timerText": "Clock", "m_currentScore": "Score", "m_previousBestTime": "Best", {} }},
            "children": [{{ "name": "Clock", "TextLabel": {{}} }}, {{ "name": "Score", "TextLabel": {{}} }}, {{ "name": "Best", "TextLabel": {{}} }}] }})",
                                                         fields));
    }

    Mission& StartMission(std::string_view name) {
        Spawn(R"({ "from": "@templates/systems/progression" })");
        // The progression systems get a frame to start before the mission is loaded. The reference
        // is to the shared asset that the props name as well, so it shows what they did.
        Step();
        return *Content::Load<Mission>(fmt::format("progression/garden_missions#{}", name));
    }

    struct Log : Entity {
        void Add(const GameEventWorldInteractionComplete& event) {
            results.emplace_back(event.m_completionState, event.m_score);
        }
        Results results;
    } log;
};

TEST_F(ChallengesTest, ASequenceForgivesOnlyAWrongFirstHitAndReportsEachAttempt) {
    StartRuntime();
    AnalyticsRecorder analytics;
    StartRig();
    Listen();
    SpawnPuzzle(R"("m_isSequencePuzzle": true)");
    analytics.Take();
    // The stray B is forgiven, and A, B, C then complete the puzzle with 3. In "AC" below the
    // first hit is right, so the wrong C fails the attempt with 1. The stray B opens no attempt of
    // its own, or there would be more than four records.
    Hit("BABC");
    EXPECT_TRUE(Find("Prize").IsActive());
    Hit("AC");
    EXPECT_EQ(log.results, (Results{{State::Completed, 3}, {State::Failed, 1}}));
    const auto records = analytics.Take();
    ASSERT_EQ(records.size(), 4) << "a start and an end for each";
    EXPECT_EQ(WorldInteraction::Record("Puzzle")->m_attempts, 2);
}

TEST_F(ChallengesTest, ATimedPuzzleCountsEachTargetOnceAndItsClockEndsWithTheAttempt) {
    SpawnPuzzle(R"("m_isTimed": true, "m_delay": 2)");
    // The second A does not count, so the attempt fails with 2 when its 2 seconds are over. The
    // next one succeeds, and waiting 3 seconds more shows that its clock adds no late failure.
    Hit("AAB");
    StepSeconds(2.1F);
    Hit("CBA");
    StepSeconds(3);
    EXPECT_EQ(log.results, (Results{{State::Failed, 2}, {State::Completed, 3}}));
}

TEST_F(ChallengesTest, SavedFindsStayGoneAndCountButIndexesOutOfRangeDoNot) {
    for (const int index : {1, 7, -1}) {
        GameEventWorldInteractionProgressed found;
        found.m_interactionID = "Puzzle";
        found.m_interactionElement = index;
        found.Trigger();
    }
    // Indexes count from zero, so the saved 1 is B. It is already gone from the new puzzle, and A
    // and C are enough to reach 3.
    EXPECT_EQ(SpawnPuzzle(R"("m_saveCompletion": true)").NumberActivated(), 1);
    EXPECT_FALSE(Find("B").IsActive());
    Hit("AC");
    EXPECT_EQ(log.results, (Results{{State::Completed, 3}}));
}

TEST_F(ChallengesTest, ACountdownStartsWithAPointThatDoesNotCount) {
    UISimpleGameScoreboard& board = SpawnBoard(R"("m_isTimed": true, "m_time": 3)");
    // No game is running yet, so this abort must leave no result.
    board.AbortGame();
    for (int i = 0; i < 3; ++i) board.AddScore();
    StepSeconds(1.5F);
    EXPECT_EQ(TextOf("Clock"), "00:01");
    StepSeconds(1.6F);
    // The first of the five points only starts the clock, so the abort reports 4, just as three
    // points gave 2 before. The better but aborted score does not replace the best, and the clock
    // goes back to its full 3 seconds.
    for (int i = 0; i < 5; ++i) board.AddScore();
    board.AbortGame();
    EXPECT_EQ(log.results, (Results{{State::Completed, 2}, {State::Aborted, 4}}));
    EXPECT_EQ(TextOf("Score") + " " + TextOf("Clock") + " " + TextOf("Best"), "0 00:03 2");
}

TEST_F(ChallengesTest, AStopwatchKeepsTheShortestCompletedTime) {
    UISimpleGameScoreboard& board = SpawnBoard(R"("m_timeIsScore": true)");
    // Times are shown in whole seconds, rounded down, so 3.9 reads 00:03. The 1.5 is shorter but
    // not completed and 4.5 is longer, so neither replaces it; 2.2 does.
    for (const auto& [seconds, completed, best] :
         {std::tuple{3.9F, true, "00:03"}, {1.5F, false, "00:03"}, {4.5F, true, "00:03"}, {2.2F, true, "00:02"}}) {
        board.StartTimer();
        StepSeconds(seconds);
        board.StopTimer(completed);
        EXPECT_EQ(TextOf("Best"), best);
    }
    DestroyImmediate(board.Owner());
    SpawnBoard(R"("m_timeIsScore": true)");
    EXPECT_EQ(TextOf("Best"), "00:02");
}

TEST_F(ChallengesTest, TheDummyMustTurnByMoreThanThirtyDegrees) {
    Mission& mission = StartMission("dummy");
    Spawn(
        R"({ "WoodenDummy": { "m_top": "Top", "m_bottom": "Bottom", "m_mission": "@progression/garden_missions#dummy" },
               "children": [{ "name": "Top" }, { "name": "Bottom" }] })");
    // The smaller angle goes first: it has to leave the mission open before 30.1 completes it.
    for (const float degrees : {29.9F, 30.1F}) {
        Find("Bottom").SetEuler({0, degrees, 0});
        Step();
        EXPECT_EQ(mission.IsComplete(), degrees > 30);
    }
}

TEST_F(ChallengesTest, ABlowOfTheHandSpinsTheDummy) {
    Mission& mission = StartMission("dummy");
    Spawn(R"({ "from": "@templates/hub/challenges/dummy", "position": [0, 0, 1] })");
    StepSeconds(0.4F);
    PlaceHand(kRightHand, {0.4F, 1.38F, 0.3F});
    EXPECT_FALSE(mission.IsComplete());
    // The hand passes 0.4 m to the side of the dummy's middle, covering 0.9 m in 0.3 seconds, so
    // the blow turns it. Merely placing the hand there must not.
    MoveHand(kRightHand, {0.4F, 1.38F, 1.2F}, 0.3F);
    StepSeconds(0.5F);
    EXPECT_TRUE(mission.IsComplete());
}

TEST_F(ChallengesTest, TheOfferingBoxTakesOnlyWhatTheShopSells) {
    Mission& mission = StartMission("offering");
    Spawn(R"({ "from": "@templates/hub/challenges/offering", "position": [0, 0, 3] })");
    for (const std::string_view blade : {"reed", "ember"}) {
        Object& gift =
            Spawn(fmt::format(R"({{ "from": "@templates/weapons/blade_{}", "position": [0, 1.8, 3] }})", blade));
        StepSeconds(0.6F);
        EXPECT_EQ(mission.IsComplete(), blade == "ember");
        // Moved away so that the next blade falls into an empty box.
        gift.SetPosition({9, 0, 0});
        Step(3);
    }
}

TEST_F(ChallengesTest, TheLadleFillsOnlyUprightAndSpillsWhenTilted) {
    Mission& mission = StartMission("water");
    Spawn(R"({ "from": "@templates/hub/challenges/watering" })");
    const BasinSpoon& spoon = Find<BasinSpoon>();
    const auto carryTo = [&](std::string_view place, float roll) {
        // Each trip starts and ends at the same point high behind the basin and the seedling, so
        // that one visit cannot touch the other place on its way.
        PlaceHand(kRightHand, {0, 2, -1}, AngleAxis(roll, kForward));
        PlaceHand(kRightHand, Find(place).Position() - kForward * 0.32F, AngleAxis(roll, kForward));
        PlaceHand(kRightHand, {0, 2, -1}, AngleAxis(roll, kForward));
    };
    Grab(kRightHand, Find<Grabbable>("Ladle"));
    carryTo("Surface", 70);
    carryTo("Seedling", 0);
    EXPECT_FALSE(spoon.ContainWater || mission.IsComplete());
    carryTo("Surface", 30);
    EXPECT_TRUE(spoon.ContainWater);
    // The hand is still rolled by 30 degrees here, yet the water's surface has to stay level.
    EXPECT_LT(Angle(Find("Ladleful").Up(), kUp), 1);
    carryTo("Seedling", 0);
    EXPECT_TRUE(mission.IsComplete());
    carryTo("Seedling", 70);
    EXPECT_FALSE(spoon.ContainWater || Find("Ladleful").IsActive());
}

TEST_F(ChallengesTest, AGameStartTakesAKeptPropOutOfTheHandAndFreesIt) {
    auto& prop = Spawn<Grabbable>(R"({ "from": "@templates/grabbing/apple", "OnPullOrGrabbed": { "enabled": false },
                                       "position": [0, 1, 0.4], "Rigidbody": { "m_useGravity": false } })");
    Grab(kRightHand, prop);
    auto& tidier = Find<OnPullOrGrabbed>();
    // Switched on only after the grab, so that the grab itself does not set it off and only the
    // countdown is left to free the hand.
    tidier.SetEnabled(true);
    GameEventGameCountdownStarted().Trigger();
    EXPECT_TRUE(HandOn(kRightHand).IsFree());
    EXPECT_FALSE(tidier.IsEnabled());
}

TEST_F(ChallengesTest, AHandTakesNothingInsideAVolumeThatForbidsIt) {
    Spawn(
        R"({ "position": [0, 1, 1], "BoxCollider": { "m_isTrigger": true, "m_size": 0.5 }, "HandGrabbingDisableVolume": { "m_handMask": ["HandRight"] } })");
    // The volume reaches 0.25 m around z = 1, so 0.2 is well outside and the right hand has to
    // work again there.
    for (const float z : {1.0F, 0.2F}) {
        PlaceHand(kRightHand, {0, 1, z});
        PlaceHand(kLeftHand, {0, 1, z});
        EXPECT_EQ(HandOn(kRightHand).PullingAndGrabbingEnabled(), z < 1);
        EXPECT_TRUE(HandOn(kLeftHand).PullingAndGrabbingEnabled());
    }
}

TEST_F(FruitTest, TheSkeetBoardCountsEachCutOnceAndClearsAfterItsDelay) {
    auto& board =
        Spawn<SkeetShootingScoreDisplay>(R"({ "from": "@templates/hub/challenges/skeet", "position": [50, 0, 0] })");
    Step();
    board.GameStarted();
    // A second start must not count a cut twice: one apple has to give 1.
    board.GameStarted();
    Cut(Hang("apple", {0, 1, 2}));
    WorldInteraction::Record("skeet");
    WorldInteraction::Complete("skeet", nullptr, State::Completed, 9, 0);
    board.GameOver();
    StepSeconds(3.9F);
    // The new best of 9 is saved already, but the board keeps its old texts until 4 seconds have
    // passed. After that the score is empty, which leaves only the space before the 9, and a
    // further cut no longer counts.
    EXPECT_EQ(TextOf("Score") + " " + TextOf("Best"), "1 0");
    StepSeconds(0.2F);
    Cut(Hang("apple", {0, 1, 2}));
    EXPECT_EQ(TextOf("Score") + " " + TextOf("Best"), " 9");
}

}  // namespace
}  // namespace orvex
