/*
 * Plays whole games in the arena and checks what they leave behind: score, grade, coins, locks and
 * the contents of the hands. A test calls Open with JSON overrides for the settings it varies,
 * then usually Play, which steps until the countdown is over. Cuts and hand-made events feed the
 * score, and Finish, QuitGame or the timer ends the game. Results are read from `ends`, which
 * gains one entry with each game-over event, and from the arena itself once the end sequence has
 * had time to run.
 */
#include "core/events/gameplay_events.h"
#include "game/manager/arena_test.h"
#include "game/manager/game_starter.h"
#include "game/manager/level_grabbable_set_up.h"
#include "support/expected_errors.h"

namespace orvex {
namespace {

using Games = ArenaTest;

TEST_F(Games, RunsFromCountdownToRewardAndLeavesNothingLocked) {
    Open({});
    Play();
    // A running game refuses a second start, and the objects named in m_disableDuringGameplay stay
    // inactive until the end sequence has passed.
    EXPECT_FALSE(game->PlayGame());
    EXPECT_FALSE(Find("Clutter").IsActive());
    // The bomb is cut while the score is 0, which has to stay 0 and not turn negative.
    CutMany(1, "bomb");
    EXPECT_EQ(game->CurrentScore(), 0);
    CutMany(4);
    GameEventCombo(std::vector<SliceInfo>(2), nullptr).Trigger();
    GameEventCombo(std::vector<SliceInfo>(3), nullptr).Trigger();
    Finish();

    ASSERT_EQ(ends.size(), 1);
    // 54 is 40 for four fruit plus 14 for the swing of three: 3 * 1.5 + 10 = 14.5, which counts as
    // 14. The swing of two earns nothing. 54 out of the 100 for an A is 0.54, past the 0.5 band
    // and so a B. The previous score reads -1 because no game came before.
    EXPECT_EQ(std::tuple(ends[0].m_score, ends[0].m_grade, ends[0].m_previousScore), std::tuple(54, "B", -1));
    EXPECT_TRUE(ends[0].m_win && ends[0].m_newPersonalBest);
    // Saving is still blocked at the moment of game over and has to be free two frames later; the
    // reward and the return of the clutter get three more seconds.
    EXPECT_TRUE(Rig().SaveDataBlock.IsLocked());
    Step(2);
    EXPECT_FALSE(Rig().SaveDataBlock.IsLocked());
    StepSeconds(3);
    EXPECT_EQ(game->CurrentState(), State::GameOver);
    EXPECT_EQ(Coins(), 7);
    EXPECT_TRUE(Find("Clutter").IsActive());
    EXPECT_FALSE(IsAnythingLocked() || Rig().IsHoldingSomething() || WaveManager::Instance);
}

TEST_F(Games, PauseStopsTheTimerAndTheSameBladesComeBack) {
    Open({.rules = R"("m_timer": 2)"});
    Play();
    const auto blades = std::pair(HeldBy(kLeftHand), HeldBy(kRightHand));
    ASSERT_TRUE(blades.first && blades.second);
    // The pause outlasts the two-second timer, so a timer that kept running would end the game
    // here. The hands are emptied for the pause, which is why the blades are remembered
    // beforehand.
    game->SetPaused(true);
    StepSeconds(3);
    EXPECT_FALSE(Rig().IsHoldingSomething());

    // The player pauses again before the blades are back.
    for (const bool pausesAgain : {true, false}) {
        // The resume countdown starts handing the blades back. In the first pass a new pause cuts
        // in at once, and the second pass then has to return the same two objects, not copies.
        GameEventResumeCountdownStarted().Trigger();
        if (pausesAgain) game->SetPaused(true);
        StepSeconds(0.5f);
    }
    game->SetPaused(false);
    EXPECT_EQ(std::pair(HeldBy(kLeftHand), HeldBy(kRightHand)), blades);
    // Hardly any playing time has passed so far, so 2.1 seconds are just enough to use up the
    // timer of 2.
    StepSeconds(2.1f);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].m_gameOverReason, GameOverReason::TimeOut);
}

TEST_F(Games, QuittingAtAnyMomentCancelsTheStartAndFreesTheHands) {
    Open({});
    // The moments run from just after the start to six seconds in. Each pass starts the same arena
    // again, so a quit that left something behind would make the next PlayGame fail.
    for (const float seconds : {0.1f, 0.4f, 0.9f, 2.0f, 6.0f}) {
        SCOPED_TRACE(seconds);
        ASSERT_TRUE(game->PlayGame());
        StepSeconds(seconds);
        game->QuitGame();
        // Six seconds give a start that was not cancelled the time to show itself, as a changed
        // state, a lock or a wave manager.
        StepSeconds(6);
        EXPECT_EQ(game->CurrentState(), State::GameOver);
        EXPECT_FALSE(IsAnythingLocked());
        EXPECT_FALSE(WaveManager::Instance);
        // A hand has to be able to let go of what it holds; a release that is refused means the
        // item is still bound to it.
        for (const HandSide side : {kLeftHand, kRightHand})
            EXPECT_TRUE(HandOn(side).ReleaseCurrentlyGrabbedObject(false));
    }
    // None of the five abandoned games earns the reward for a first play.
    EXPECT_EQ(Coins(), 0);
}

TEST_F(Games, GameLeftInItsCountdownDoesNotInheritTheLastOnesScore) {
    Open({});
    Play();
    CutMany(10);
    Finish();
    // No frame passes between start and quit, so the second game ends before its countdown is
    // over. The first one left a score of 100 and ten cut fruit, and the second must report 0, the
    // fail grade and no fruit.
    ASSERT_TRUE(game->PlayGame());
    game->QuitGame();
    ASSERT_EQ(ends.size(), 2);
    EXPECT_EQ(std::tuple(ends[1].m_score, ends[1].m_grade, ends[1].m_fruitSliced), std::tuple(0, "F", 0));
}

TEST_F(Games, NewGameDuringTheResultsStopsThemAndTheLateAnswerKeepsItsScore) {
    Open({.manager = "GameManagerVR1",
          .managerFields = R"("m_endGameSequenceUI": ".")",
          .beside = R"("UIEndGameSequenceClassic": { "m_start": [0, null, 6] },)"});
    std::vector<int> submitted;
    // Records the score carried by each submission event. The next game is under way by the time
    // of the later checks, so a score read too late would be the new game's and not 60.
    GameEvent::OnEventTriggered->Subscribe(game.Get(), [&](const GameEvent& event) {
        if (const auto* answer = dynamic_cast<const GameEventLeaderboardScoreSubmitted*>(&event))
            submitted.push_back(answer->m_score);
    });
    // The new game begins once in the same frame as the results and once 72 frames into them.
    for (const int framesOfResults : {0, 72}) {
        // In the second pass the game started at the end of the first is still running and has no
        // points yet, so its six cuts make 60 again.
        if (!game->IsRunning()) Play();
        CutMany(6);
        Finish();
        Step(framesOfResults);
        EXPECT_FALSE(Find("Board").IsActive());
        Play();
        // Seven seconds leave room for anything remaining of the old results to end the new game
        // or hide its board.
        StepSeconds(7);
        EXPECT_TRUE(game->IsRunning() && Find("Board").IsActive());
    }
    EXPECT_THAT(submitted, testing::ElementsAre(60, 60));
}

TEST_F(Games, RestartKeepsTheBladesWithOrWithoutAPause) {
    Open({});
    Play();
    // The first pass restarts out of a running game, the second out of a pause, during which the
    // hands are empty and the blades must be given back.
    for (const bool paused : {false, true}) {
        if (paused) game->SetPaused(true);
        StepSeconds(1);
        game->RestartGame();
        ASSERT_TRUE(StepUntil([&] { return game->IsRunning(); }));
        EXPECT_TRUE(HeldBy(kLeftHand) && HeldBy(kRightHand) && !game->IsPaused());
    }
}

TEST_F(Games, NewGameDuringTheEndSequencePaysOnceAndKeepsItsOwnLocks) {
    Open({});
    Play();
    Finish();
    Play();
    // The interrupted end sequence has to pay its 7 coins by the time the next game runs.
    EXPECT_EQ(Coins(), 7);
    // Three seconds cover the time in which the old sequence would have finished. Had it gone on,
    // it would release the locks the new game holds and bring the clutter back.
    StepSeconds(3);
    EXPECT_TRUE(game->IsRunning() && Rig().LocomotionBlock.IsLocked() && Rig().SaveDataBlock.IsLocked());
    EXPECT_FALSE(Find("Clutter").IsActive());
}

TEST_F(Games, HidingTheArenaDuringTheEndSequencePaysAndReleases) {
    Open({});
    Play();
    Finish();
    // No frame is stepped after the arena is hidden, so the reward and the release of the locks
    // must happen within this call.
    game->Owner().SetActive(false);
    EXPECT_EQ(Coins(), 7);
    EXPECT_FALSE(IsAnythingLocked());
}

TEST_F(Games, LevelWithoutRulesIsUntimedAndScoresNothing) {
    Open({.level = R"("m_gameRules": null)"});
    Play();
    CutMany(2);
    CutMany(1, "bomb");
    Finish();
    ASSERT_EQ(ends.size(), 1);
    // Without rules a cut brings no points but is still counted: two apples make 2, and the bomb
    // is left out.
    EXPECT_EQ(std::pair(ends[0].m_score, ends[0].m_fruitSliced), std::pair(0, 2));
}

TEST_F(Games, OneBladeBroughtAlongStaysInTheHand) {
    Open({});
    const Ref<Grabbable> own = Arm(kRightHand, "blade_jade").GetComponent<Grabbable>();
    Play();
    // Letting go must not drop the blade during play. It is still the player's own object, not one
    // of the level's blades, and the arena has recorded it as the item of that hand.
    Release(kRightHand);
    EXPECT_EQ(HeldBy(kRightHand), own);
    EXPECT_EQ(game->LastRightHandItemAssigned, ItemType::Blade);
}

TEST_F(Games, StarterReportsARefusalAfterItsDelay) {
    Open({.beside = R"("GameStarter": { "m_onFailStartGame": [{ "target": "Clutter", "call": "Destroy" }] },)"});
    // The reference is taken before the game starts and turns false once the object is destroyed,
    // even while the object is inactive.
    const Ref<Object> clutter = Find("Clutter");
    Find<GameStarter>().StartGame("test");
    StepSeconds(1.5f);
    // The second call meets a game that is already under way and is refused. The clutter survives
    // the next 0.9 seconds and is gone after 1.1, so the failure actions wait about a second.
    Find<GameStarter>().StartGame("test");
    StepSeconds(0.9f);
    EXPECT_TRUE(clutter);
    StepSeconds(0.2f);
    EXPECT_FALSE(clutter);
}

TEST_F(Games, EndBonusesMeasureTimeShotsAndHitsOfThisGameOnly) {
    Open({.level = R"("m_endGameBonuses": [{ "type": "ScoreBonusTime", "m_maxBonus": 500, "m_timeRange": [1, 3] },
        { "type": "ScoreBonusPar", "m_maxBonus": 25, "m_par": [0, 4] }, { "type": "ScoreBonusAccuracy", "m_maxBonus": 1000 }])"});
    const auto shoot = [](std::string id) {
        GameEventArrowShot shot;
        shot.m_arrowId = std::move(id);
        shot.Trigger();
    };
    Play();
    // This shot belongs to a game that is abandoned. If it carried over, the accuracy below would
    // be one hit in three shots instead of one in two.
    shoot("wasted");
    game->QuitGame();
    Play();
    shoot("miss");
    shoot("hit");
    Fruit& fruit = Hang("apple", {0, 1.5f, 3});
    // The slicer's id equals the id of the second arrow, which is what makes that shot a hit.
    fruit.SliceableObject()->Slice({.m_sliceableObject = fruit.SliceableObject(), .m_slicerId = "hit"});
    StepSeconds(2);
    Finish();
    EXPECT_NEAR(ends.back().m_timeBonusPercent, 0.5f, 0.01f);
    EXPECT_EQ(ends.back().m_accuracyBonusPercent, 0.5f);
    // The score is 10 for the fruit, about 250 for two seconds in a range from 1 to 3, 12 for two
    // shots on a par from 0 to 4 (half of 25, without its fraction), and 500 for one hit in two
    // shots.
    EXPECT_EQ(ends.back().m_score, 10 + RoundToInt(500 * ends.back().m_timeBonusPercent) + 12 + 500);
}

TEST_F(Games, TheShotBonusPaysForTheShareOfTheFruitCut) {
    // With one of two fruit cut, 40 * 0.75 * 1/2 gives 15, and the fruit itself adds 10. The games
    // follow each other in one arena, so shots and fruit must be counted afresh each time.
    Open({.level = R"("m_endGameBonuses": [{ "type": "ScoreBonusPar", "m_maxBonus": 40, "m_par": [0, 4] }])"});
    // One shot of a par from 0 to 4 earns three quarters of the bonus, weighed by the share cut.
    for (const auto [cut, bonus] : {std::pair{0, 0}, {1, 15}, {2, 30}}) {
        SCOPED_TRACE(cut);
        Play();
        GameEventArrowShot shot;
        shot.m_arrowId = "arrow";
        shot.Trigger();
        Fruit& first = Hang("apple", {-0.5f, 1.5f, 3});
        Fruit& second = Hang("apple", {0.5f, 1.5f, 3});
        if (cut > 0) Cut(first);
        if (cut > 1) Cut(second);
        Step();
        Finish();
        EXPECT_EQ(ends.back().m_score, 10 * cut + bonus);
    }
}

TEST_F(Games, CutBonusesPayOnlyForWhatTheyName) {
    Content::Define("test/text", R"({ "BonusEffectBase": {} })");
    Content::Define("test/bonus", R"({ "type": "InGameBonusBullsEye", "m_effectTemplate": "@test/text" })");
    // The fruit pays nothing itself and each bonus is a different power of ten, so the points of a
    // cut tell which bonuses were paid: 11 means the first two.
    Open({.scoring = R"("m_scorePerFruitSliced": 0, "m_inGameBonuses": [
        { "from": "@test/bonus", "m_scoreBonus": 1 },
        { "from": "@test/bonus", "type": "InGameBonusCritical", "m_scoreBonus": 10 },
        { "from": "@test/bonus", "type": "InGameBonusCloseCall", "m_scoreBonus": 100, "m_distanceToGround": 0.5 },
        { "from": "@test/bonus", "type": "InGameBonusWaveComplete", "m_scoreBonus": 1000, "m_bonusTextOptions": ["A"] },
        { "from": "@test/bonus", "type": "InGameBonusFruitSliced", "m_scoreBonus": 10000, "m_slicedFruitAmountNeeded": 5 }])"});
    Play();
    struct Case {
        float height, fall;
        Vec3 impactOffset;
        const char* slicer;
        int points;
    };
    const Vec3 glancing(0.05f, 0.02f, 0);
    // In order: a central hit; a low and fast fruit; the same height but too slow; the fourth cut,
    // which completes the wave of 4; and the fifth cut, which reaches the needed 5. The last two
    // use the other slicer, so the count runs across both.
    const Case cases[] = {{2, 0, {0, 0.1f, 0}, "left", 11},
                          {0.4f, 5, glancing, "left", 100},
                          {0.4f, 1, glancing, "left", 0},
                          {2, 5, glancing, "right", 1000},
                          {2, 0, glancing, "right", 10000}};
    for (const Case& cut : cases) {
        const Vec3 at(0, cut.height, 3);
        Fruit& fruit = Throw("apple", at, kDown * cut.fall);
        // The wave's size is announced once, with the first fruit; doing so in every pass would
        // add to it and the fourth cut would no longer complete it.
        if (&cut == cases) WaveManager::Instance->AddFruitCountForWave(fruit.WaveId, 4);
        const int before = game->CurrentScore();
        fruit.SliceableObject()->Slice({.m_sliceableObject = fruit.SliceableObject(),
                                        .m_slicePlane = {kRight, 0},
                                        .m_sliceImpactPoint = at + cut.impactOffset,
                                        .m_velocity = kDown,
                                        .m_slicerId = cut.slicer,
                                        .m_meleeWeaponSlice = true});
        EXPECT_EQ(game->CurrentScore() - before, cut.points) << "cut " << &cut - cases;
    }
}

TEST_F(Games, APerfectComboNeedsEveryFruitOfOneWaveAndAReflexComboNeverPays) {
    Open({.scoring = R"("m_scorePerFruitSliced": 0, "m_combos": [
        { "type": "PerfectCombo", "m_fruitCount": 1, "m_scoreBonus": 50, "m_scoreMultiplier": 1 },
        { "type": "ReflexCombo", "m_fruitCount": 1, "m_scoreBonus": 1000 }])"});
    Play();
    WaveManager::Instance->AddFruitCountForWave(1, 2);
    WaveManager::Instance->AddFruitCountForWave(2, 3);
    struct Case {
        std::vector<int> waves;  ///< Of the cuts in one swing.
        int points;
    };
    // Wave 1 has 2 fruit and wave 2 has 3. A paid swing earns 50 plus 1 for each cut, strangers
    // included: {2, 1, 2, 2} holds all of wave 2 and earns 54. {2, 2, 1} completes neither wave,
    // an extra cut does no harm, and wave 7 was never announced.
    const Case cases[] = {{{1, 1}, 52},   {{1}, 0}, {{2, 1, 2, 2}, 54}, {{2, 2, 1}, 0}, {{1, 1, 1}, 53},
                          {{7, 7, 7}, 0}, {{}, 0}};
    const ExpectedErrors errors{"disabled reflex bonus, currently no used and stopping refactor of the slice system"};
    for (const Case& swing : cases) {
        std::vector<SliceInfo> cuts;
        for (const int wave : swing.waves) cuts.push_back({.m_waveId = wave});
        const int before = game->CurrentScore();
        GameEventCombo(cuts, nullptr).Trigger();
        EXPECT_EQ(game->CurrentScore() - before, swing.points) << "swing " << &swing - cases;
    }
    // Once for each swing that had enough cuts to be weighed.
    EXPECT_EQ(errors.Lines().size(), std::size(cases) - 1);
}

}  // namespace
}  // namespace orvex
