/*
 * Plays arcade games in which nothing is thrown unless a test asks for it, and checks powers, the
 * timer, combo blitzes and end bonuses. Tests cut fruit or trigger combo events, step the frames,
 * then read the score, the clock and the game-over events. OpenArcade must run first, since it
 * opens the game, spawns the blitz manager and starts listening for the arcade summary.
 */
#include "core/events/gameplay_events.h"
#include "game/manager/arcade/combo_blitz_manager.h"
#include "game/manager/arcade/freeze_effect.h"
#include "game/manager/arcade/game_manager_arcade.h"
#include "game/manager/arena_test.h"
#include "game/waves/wave_manager_arcade.h"

namespace orvex {
namespace {

class Arcade : public ArenaTest {
protected:
    /// Two combos make a blitz tier, within two seconds of each other. The tiers pay 100 and 200.
    void OpenArcade(int seconds = 60, std::string_view endBonuses = "") {
        // The waits of 999 seconds outlast every game here, so neither the waves nor the power
        // bananas add a throw of their own.
        Content::Define("test/arcade_waves", R"({ "WaveManagerArcade": { "m_waveList": ["Idle"], "m_frenzyWave": "Idle",
                "m_minWaitForBanana": 999, "m_maxWaitForBanana": 999, "m_freezeMixerSnapshot": "@audio/mixer#freeze",
                "m_powerBananas": ["@fruit/banana_double", "@fruit/banana_freeze", "@fruit/banana_frenzy"] },
            "from": "@templates/waves/arcade",
            "children": [{ "name": "Idle", "from": "@templates/waves/parts/stream", "WaveStaticSpawners": { "m_startDelay": 999 } }] })");
        // With no combos in the scoring, a combo earns nothing by itself, and the points a blitz
        // tier pays stand alone in the score.
        Open({.manager = "GameManagerArcade",
              .managerFields = R"("m_configTimePeach": "@fruit/time_peach", "m_configDouble": "@fruit/banana_double",
                  "m_configFreeze": "@fruit/banana_freeze", "m_configFrenzy": "@fruit/banana_frenzy", "m_freezeEffect": ".",
                  "m_doubleDisplay": "DoubleLamp", "m_freezeDisplay": "FreezeLamp", "m_frenzyDisplay": "FrenzyLamp",
                  "m_doubleBananaUI": "DoubleScore", "m_doubleBananaScoreText": "DoublePoints", "m_doubleBananaUIParticles": "DoubleSparks",
                  "m_powerBananaTickSound": ".", "m_powerBananaTockSound": ".")",
              .level =
                  fmt::format(R"("m_wavelistTemplate": "@test/arcade_waves", "m_endGameBonuses": [{}])", endBonuses),
              .rules = fmt::format(R"("m_timer": {})", seconds),
              .scoring = R"("m_combos": [])",
              .beside = R"("FreezeEffect": {}, "SoundCueTrigger": { "m_sound": "@sounds/tick" },)",
              .board = "arcade_board"});
        blitz = Spawn<ComboBlitzManager>(
            R"({ "ComboBlitzManager": { "m_comboTotalRequiredToBlitz": 2, "m_comboBlitzTimeWindow": 2,
            "m_comboBlitzTiers": [[{ "type": "ComboBlitzTier", "m_tierScoreReward": 100 }], [{ "type": "ComboBlitzTier", "m_tierScoreReward": 200 }]] } })");
        GameEvent::AddEventTypeCallback<GameEventGameOverArcade>(&m_summary, &Summary::Set);
    }

    // Triggers the event directly without cutting fruit, so the score and the fruit counts stay as
    // they are. Size is the number of slices in each combo.
    void Combos(int count, int size = 3) {
        for (int i = 0; i < count; ++i) GameEventCombo(std::vector<SliceInfo>(size), game->CurrentRules()).Trigger();
    }
    // Counts frames, so the span stays the same when a freeze halves the time scale.
    void WaitRealSeconds(float seconds) { Step(RoundToInt(seconds / kFrameTime)); }
    // A running power shows in the manager's refusal to let the waves stop.
    bool HasPower() const { return !game.As<GameManagerArcade>()->CanStopWaves(); }
    /// How much faster the waves run than the fruit fly.
    static float WaveSpeed() { return WaveManager::Instance->WaveDTScale() / WaveManager::Instance->FruitDTScale(); }

    // Keeps only the latest summary, so a test reads it before another game ends.
    struct Summary : Entity {
        void Set(const GameEventGameOverArcade& given) { event = given; }
        GameEventGameOverArcade event;
    } m_summary;
    Ref<ComboBlitzManager> blitz;
};

TEST_F(Arcade, DoublePaysItsBankAtItsEndAtABombAndAtGameOver) {
    OpenArcade();
    Play();
    CutMany(1, "banana_double");
    // Read after the cut, so the banana's own points are already in it.
    const int start = game->CurrentScore();
    game->AddScore(120);
    // 7.9 and then 8.1 seconds bracket the end of the power: the 120 points count once until then,
    // and their double arrives in one payment.
    WaitRealSeconds(7.9f);
    EXPECT_EQ(game->CurrentScore(), start + 120);
    WaitRealSeconds(0.2f);
    EXPECT_EQ(game->CurrentScore(), start + 240);

    const int before = game->CurrentScore();
    CutMany(1, "banana_double");
    CutMany(2);
    CutMany(1, "bomb");
    EXPECT_FALSE(HasPower());
    // The banana's 10 stay outside the bank. Two fruit bring 20 and the bomb takes 10, and only
    // the 10 left are doubled, which makes 30 in all. Paying out before the bomb's loss would give
    // 40.
    EXPECT_EQ(game->CurrentScore(), before + 10 + 2 * (20 - 10));

    CutMany(1, "banana_double");
    CutMany(1);
    game->QuitGame();
    EXPECT_EQ(ends.at(0).m_score, before + 30 + 10 + 2 * 10);
    // The summary counts both halves of each bank over the whole game: 120, 10 and 10, each
    // doubled.
    EXPECT_EQ(m_summary.event.m_pointsDuringDouble, 240 + 20 + 20);
}

TEST_F(Arcade, FreezeHalvesTimeAndStopsTheTimerForEightRealSeconds) {
    OpenArcade(2);
    Play();
    CutMany(1, "banana_freeze");
    WaitRealSeconds(7.9f);
    EXPECT_EQ(Time::Scale(), 0.5f);
    EXPECT_TRUE(game->GetComponent<FreezeEffect>()->Active());
    // 9.9 seconds have now passed, 8 of them frozen, so the two-second timer has used only 1.9.
    // The next 0.2 seconds take it past its end.
    WaitRealSeconds(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(game->IsRunning());
    WaitRealSeconds(0.2f);
    EXPECT_FALSE(game->IsRunning());

    Play();
    CutMany(1, "banana_freeze");
    // The time scale is shared by everything, so a restart in the middle of a freeze has to put it
    // back.
    game->RestartGame();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(game->GetComponent<FreezeEffect>()->Active());
}

TEST_F(Arcade, PeachesAndBombsMoveTheEndAndAPowerPutsItOff) {
    OpenArcade(3);
    Play();
    CutMany(1, "time_peach");
    CutMany(1, "bomb");
    ASSERT_TRUE(StepUntil([&] { return ends.size() == 1; }));
    // The peach and the bomb together move the end of a three-second game to 4.
    EXPECT_NEAR(ends[0].m_time, 4, 0.05f);

    Play();
    CutMany(1, "banana_frenzy");
    ASSERT_TRUE(StepUntil([&] { return ends.size() == 2; }));
    // The timer runs out at 3, but the game goes on until the frenzy is over, and the reason is
    // still the timeout.
    EXPECT_NEAR(ends[1].m_time, 8, 0.05f);
    EXPECT_EQ(ends[1].m_gameOverReason, GameOverReason::TimeOut);
}

TEST_F(Arcade, BlitzClimbsOnCombosInQuickSuccessionAndFallsToALapseOrABomb) {
    OpenArcade();
    Play();
    // Seven fruit are still one combo, so no tier is reached and none is paid, though the waves
    // already speed up.
    Combos(1, 7);
    StepSeconds(1.5f);
    EXPECT_NEAR(WaveSpeed(), 1.2f, 0.001f);
    // A pair neither completes the tier nor renews the window. 2.5 seconds after the big combo the
    // speed is back to 1, and the next combo starts a new count.
    Combos(1, 2);
    StepSeconds(1);
    EXPECT_NEAR(WaveSpeed(), 1, 0.001f);
    Combos(1);
    EXPECT_FALSE(blitz->ComboBlitzActive());

    // With the combo before them these make six. The second pays 100, the fourth 200, and the
    // sixth pays the top tier's 200 again.
    Combos(5);
    EXPECT_EQ(game->CurrentScore(), 100 + 200 + 200);
    StepSeconds(1);
    // Three paused seconds would outlast the two-second window if they counted. They are also left
    // out of the time spent in the top tier.
    game->SetPaused(true);
    StepSeconds(3);
    game->SetPaused(false);
    EXPECT_TRUE(blitz->IsInMaxTier());
    CutMany(1, "bomb");
    EXPECT_FALSE(blitz->ComboBlitzActive());
    game->QuitGame();
    EXPECT_NEAR(m_summary.event.m_timeSpentInMaxBlitz, 1, 0.05f);
}

TEST_F(Arcade, NothingReachesForWavesOrBladesThatAreGone) {
    OpenArcade(1);
    ASSERT_TRUE(game->PlayGame());
    game->QuitGame();  // Before there is a wave manager.
    EXPECT_FALSE(IsAnythingLocked());

    Play();
    StepSeconds(0.9f);
    Combos(2);
    StepSeconds(1.6f);
    // The game timed out 1.5 seconds ago at most, while the blitz has 0.4 seconds left. Its lapse
    // must therefore happen with no wave manager and a free hand.
    ASSERT_TRUE(blitz->ComboBlitzActive() && !WaveManager::Instance && Rig().RightHand()->IsFree());
    StepSeconds(1);
    EXPECT_FALSE(blitz->ComboBlitzActive());
}

TEST_F(Arcade, OnlyTheThreeLargestEndBonusesCount) {
    std::vector<std::string> bonuses;
    // 300, 300 and 120 make 720. Equal bonuses each take a place of their own, and the order of
    // the list does not matter.
    for (const int points : {50, 300, 0, 120, 300, 80, 10})
        bonuses.push_back(fmt::format(R"({{ "type": "ArcadeScoreBonusDefault", "m_maxBonus": {} }})", points));
    OpenArcade(1, fmt::format("{}", fmt::join(bonuses, ",")));
    Play();
    ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }));
    EXPECT_EQ(ends[0].m_score, 720);
}

TEST_F(Arcade, EachEndBonusJudgesOnlyItsOwnGame) {
    OpenArcade(60, R"(
        { "type": "ArcadeScoreBonusNoFruitDropped", "m_maxBonus": 1 },
        { "type": "ArcadeScoreBonusOneTypeFruit", "m_maxBonus": 1, "m_fruitConfig": "@fruit/apple" },
        { "type": "ArcadeScoreBonusFirstAndLast", "m_maxBonus": 1 },
        { "type": "ArcadeScoreBonusBombsHit", "m_maxBonus": 1, "m_operator": "EqualTo", "m_value": 0 },
        { "type": "ArcadeScoreBonusFinalScore", "m_maxBonus": 9, "m_rules": [{ "m_bonus": 1, "m_minScore": 30 }, { "m_bonus": 2, "m_modulo": 4 }] },
        { "type": "ArcadeScoreBonusComboBonus", "m_maxBonus": 9, "m_rules": [{ "m_bonus": 1, "m_operator": "EqualTo", "m_value": 1 }] },
        { "type": "ArcadeScoreBonusHighestCombo", "m_maxBonus": 9, "m_rules": [{ "m_bonus": 1, "m_operator": "GreaterThan", "m_value": 4 }] },
        { "type": "ArcadeScoreBonusFruitSliced", "m_maxBonus": 9,
          "m_rules": [{ "m_bonus": 1, "m_conditions": [["@fruit/apple", "EqualTo", 1], ["@fruit/pear", "EqualTo", 0]] }] })");
    // Asks each bonus about the game as it stands, in the order of the list, without ending the
    // game.
    const auto points = [&] {
        std::vector<int> rows;
        for (const auto& bonus : game->CurrentlySelectedLevel()->m_endGameBonuses)
            rows.push_back(bonus->GetScoreBonus(*game).m_scoreBonus);
        return rows;
    };
    Play();
    CutMany(1);
    // A 9 means that no rule matched and the maximum was paid: a score of 10 is below 30 and no
    // multiple of 4.
    EXPECT_EQ(points(), std::vector({1, 1, 0, 1, 9, 9, 9, 1}));
    CutMany(1, "bomb");
    CutMany(2);
    Combos(1, 5);
    Throw("bomb", {0, 3, 3}, kZero);
    StepSeconds(2.5f);
    // The score is 10 - 10 + 20 = 20, a multiple of 4, so the second rule pays 2. Three apples no
    // longer equal one, so the last bonus falls back to 9.
    EXPECT_EQ(points(), std::vector({0, 0, 1, 0, 2, 1, 1, 9}));

    game->RestartGame();
    ASSERT_TRUE(StepUntil([&] { return game->IsRunning(); }));
    CutMany(1);
    game->AddScore(30);
    Combos(1);
    // 40 points satisfy both score rules, and the first one listed pays. One apple, no bomb and
    // one combo of three show that the counts began again.
    EXPECT_EQ(points(), std::vector({1, 1, 0, 1, 1, 1, 9, 1}));
}

}  // namespace
}  // namespace orvex
