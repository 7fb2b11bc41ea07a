/*
 * Plays the end of game sequence on the level, classic and arcade results screens. Each test loads
 * one kind of screen, fills in the game over info and starts the sequence, whose callback appends
 * to a list of answers: true for a run that was completed and false for one that was cut short.
 * PlayToTheEnd waits for that list to grow, so it must be called after Start and before the answer
 * arrives.
 */
#include "game/scoring/bonuses/archery_bonuses.h"
#include "progression/currency/currency_config.h"
#include "progression/currency/level_reward_config.h"
#include "screens_test.h"
#include "ui/screens/results/ui_end_game_sequence.h"
#include "world/areas/lod_canvas.h"

namespace orvex {
namespace {

using testing::ElementsAre;

class Results : public ScreensTest {
public:
    /// A stopped sequence still answers when its screen goes.
    ~Results() override { EndRuntime(); }

    // Whatever its kind, the screen is named "Results", so that the tests can switch it by one
    // name.
    void Load(std::string_view kind) {
        LoadArena(fmt::format(
            R"({{ "from": "@templates/screens/{}_results", "name": "Results", "position": [0, 1.7, 3.4] }},)", kind));
        At("Board").SetActive(false);
        FinishGame("one", info.m_score);
    }
    void AddBonus(int points, int most, const Type* kind = nullptr) {
        info.m_bonusCalculationInfo.m_bonusesData.push_back(
            {.m_bonusType = kind, .m_scoreBonus = points, .m_maxBonus = most, .m_bonusTextString = {"EFFECT_BONUS"}});
    }
    // The callback keeps a pointer to this fixture and writes to its answers, so the fixture has
    // to outlive the sequence.
    void Start() {
        Find<UIEndGameSequence>().StartSequence(info,
                                                {&listener, [this](bool completed) { answers.push_back(completed); }});
    }
    bool PlayToTheEnd() {
        return StepUntil([this, before = answers.size()] { return answers.size() > before; }, 30);
    }

    GameOverInfo info{.m_level = LevelNamed("one"), .m_score = 1100, .m_fruitSliced = 18, .m_fruitSpawned = 20};
    std::vector<bool> answers;
};

TEST_F(Results, LevelResultsReplayTheRewardAndReuseTheirRows) {
    Load("level");
    AddBonus(100, 100, &TypeOf<ScoreBonusTime>());
    AddBonus(40, 100, &TypeOf<ScoreBonusAccuracy>());
    AddBonus(0, 0);
    // The five amounts add up to 50, which is the total expected below.
    info.m_rewardInfo = {5, 10, 20, 0, 15, Content::Load<LevelRewardConfig>("test/mode#reward")};
    const int balance = info.m_rewardInfo.Config->m_rewardCurrency->GetBalance();

    for (int game = 0; game < 2; ++game) {
        Start();
        // The screen starts from the balance as it was before the reward, 50 lower, and counts up
        // to the real one. The second pass shows the same again, because replaying does not pay a
        // second time.
        EXPECT_EQ(TextAt("Balance"), std::to_string(balance - 50));
        EXPECT_FALSE(IsShown("Stamp") || IsShown("FinalScore"));
        ASSERT_TRUE(PlayToTheEnd());
        StepSeconds(2.5f);
        // The count is the same after the second pass: its three bonuses took over the rows of the
        // first instead of adding three more.
        EXPECT_EQ(At("Rows").ChildCount(), 3);
        EXPECT_EQ(At("Rows").Child(0).ChildCount(), 2);
        EXPECT_EQ(TextAt("RewardBadge/Amount"), "+10");
        EXPECT_EQ(At("Grades").ChildCount(), 2);
        EXPECT_TRUE(IsShown("FirstPlay") && !IsShown("FirstPass"));
        EXPECT_EQ(TextAt("Total"), "+ 50");
        EXPECT_EQ(TextAt("Balance"), std::to_string(balance));
        EXPECT_EQ(TextAt("Stamp/Grade"), "A+");
    }
    EXPECT_EQ(TextAt("FruitCut"), "18 of 20 fruit cut");
    // Both runs have been completed, so hiding the canvas now must not add a false to the answers.
    At("ResultsCanvas").SetActive(false);
    EXPECT_THAT(answers, ElementsAre(true, true));
}

TEST_F(Results, RewardWithoutACurrencyIsShownWithoutABalance) {
    Load("level");
    Content::Define("test/unpaid", R"({ "type": "LevelRewardConfig" })");
    // The config names no currency, so there is a reward to total but no balance to read.
    info.m_rewardInfo = {.m_gradeReward = 15, .Config = Content::Load<LevelRewardConfig>("test/unpaid")};
    Start();
    ASSERT_TRUE(PlayToTheEnd());
    StepSeconds(2.5f);
    EXPECT_EQ(TextAt("Total"), "+ 15");
    EXPECT_EQ(TextAt("Balance"), "-");
}

TEST_F(Results, StartsOnceItsParentIsActiveAndGoesOnToTheNextLevel) {
    Content::Load<LevelSetlist>("test/mode#open")->Unlock();
    Load("level");
    At("Results").SetActive(false);
    Start();
    // A sequence that is started under an inactive parent waits, and neither plays nor answers
    // until the parent is switched on.
    StepSeconds(5);
    EXPECT_TRUE(answers.empty());
    At("Results").SetActive(true);
    ASSERT_TRUE(PlayToTheEnd());

    Find<UIEndGameSequence>().NextScreen();
    EXPECT_TRUE(Find<LODCanvas>("LeaderboardScreen").IsLODCanvasActive());
    EXPECT_FALSE(Find<LODCanvas>("ScoreScreen").IsLODCanvasActive());
    // The first call went from the scores to the leaderboard, and the second leaves the results
    // for level two, the next of the setlist unlocked above.
    Find<UIEndGameSequence>().NextScreen();
    EXPECT_EQ(Find<GameManager>().CurrentlySelectedLevel(), LevelNamed("two"));
}

TEST_F(Results, ClassicBranchesOnTheBestBeforeThisGame) {
    Load("classic");
    info.m_rewardInfo = {.m_firstPlayReward = 20, .m_gradeReward = 28};
    // The score is 1100, so a previous best of 1099 is beaten, while an equal 1100 is not and gets
    // the plain card. The reward is 20 + 28 = 48 on either.
    for (const auto& [previous, card] : {std::pair{1099, "BestCard"}, {1100, "ScoreCard"}}) {
        info.m_previousScore = previous;
        Start();
        ASSERT_TRUE(StepUntil([] { return IsShown("BestCard") || IsShown("ScoreCard"); }));
        EXPECT_TRUE(IsShown(card));
        EXPECT_EQ(TextAt(std::string(card) + "/Reward/Figure"), "+48");
        ASSERT_TRUE(PlayToTheEnd());
        EXPECT_FALSE(IsShown(card));
    }
}

TEST_F(Results, ArcadeCountsItsBonusesFromTheLastAndNeverKeepsTheBlocks) {
    Load("arcade");
    for (const int points : {50, 30, 20}) AddBonus(points, 50);
    Start();
    ASSERT_TRUE(StepUntil([] { return IsShown("BonusCard"); }));
    EXPECT_TRUE(Rig().GrabBlock.IsLocked());
    // The 1100 points include the bonuses of 50, 30 and 20, so the count begins at 1000 and adds
    // the last bonus first: 1020, 1050, 1100.
    for (const char* total : {"1020", "1050", "1100"}) {
        StepSeconds(1.05f);
        EXPECT_EQ(TextAt("Total"), total);
    }
    // Hiding the screen before the end cuts the sequence short: it answers false, gives grabbing
    // back and puts its card away.
    At("Results").SetActive(false);
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_FALSE(Rig().GrabBlock.IsLocked() || At("BonusCard").IsActiveSelf());

    Start();
    StepSeconds(1);
    // The screen has stayed hidden since the first run. Stopping brings no answer at once, so the
    // list still holds just the one from before.
    Find<UIEndGameSequence>().StopSequence();
    EXPECT_FALSE(Rig().GrabBlock.IsLocked() || IsShown("GameOver"));
    EXPECT_THAT(answers, ElementsAre(false));
}

}  // namespace
}  // namespace orvex
