/*
 * Covers what the classic and zen managers add to the common game: lives, the crosses that show
 * them, bombs that end the game, and a timer that waits for flying fruit. Each test picks its
 * manager by name in Open. Lives are lost through Drop, which lets fruit hit the floor, and points
 * come from CutMany or AddScore.
 */
#include "engine/ui/graphics/image.h"
#include "game/manager/arena_test.h"
#include "game/manager/modes/game_manager_classic.h"
#include "ui/screens/game/classic_cross.h"

namespace orvex {
namespace {

class Modes : public ArenaTest {
protected:
    // Lets `count` items fall side by side, one unit apart, from a height of 3, then steps two
    // seconds so that they have landed when it returns.
    void Drop(int count, std::string_view kind = "apple") {
        for (int i = 0; i < count; ++i) Throw(kind, {static_cast<float>(i), 3, 3}, kZero);
        StepSeconds(2);
    }

    // Works for a game opened with GameManagerClassic, since it casts to that type.
    int Lives() const { return game.As<GameManagerClassic>()->Lives(); }
};

TEST_F(Modes, ClassicLosesALifeForEachDropAndRegainsOneEachHundred) {
    Open({.manager = "GameManagerClassic"});
    // Dropped before the game starts, so it must not cost a life.
    Drop(1);
    Play();
    Drop(1, "bomb");
    EXPECT_EQ(Lives(), 3);
    Drop(1);
    CutMany(9);
    EXPECT_EQ(Lives(), 2);
    // The score goes from 90 to 300 and passes three hundreds, yet the lives rise from 2 to 3 and
    // no further.
    game->AddScore(210);
    EXPECT_EQ(Lives(), 3);

    // Five fruit land with three lives left, and the surplus must not end the game a second time.
    Drop(5);
    StepSeconds(3);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].m_gameOverReason, GameOverReason::Finished);
    EXPECT_EQ(Coins(), 7);
}

TEST_F(Modes, ClassicCrossesAreRedOnlyForALifeLostInPlay) {
    Open({.manager = "GameManagerClassic",
          .managerFields = R"("m_crosses": ["Cross1", "Cross2", "Cross3"],
                              "m_crossesCountdownOrder": ["Cross3", "Cross2", "Cross1"])",
          .board = "classic_board"});
    const auto isRed = [&](int cross) {
        const Object& mark = *Find(fmt::format("Cross{}", cross)).FindDescendant("Mark");
        return mark.GetComponent<Image>()->GetColor().r > 0.9f;
    };
    // Writes the crosses as one letter each, from 1 to 3: '-' for hidden, 'R' for shown in red,
    // 'g' for shown in another colour.
    const auto marksShown = [&] {
        std::string shown;
        for (int cross = 1; cross <= 3; ++cross)
            shown += !Find<ClassicCross>(fmt::format("Cross{}", cross)).IsVisible() ? '-' : isRed(cross) ? 'R' : 'g';
        return shown;
    };
    EXPECT_EQ(marksShown(), "ggg");
    for (int game = 0; game < 2; ++game) {
        Play();
        EXPECT_EQ(marksShown(), "---");
        Drop(1);
        EXPECT_EQ(marksShown(), "R--");
        Drop(2);
        ASSERT_EQ(ends.size(), game + 1);
        EXPECT_EQ(marksShown(), "ggg");
        // Lets the end sequence pass, so that the second round starts from an arena at rest.
        StepSeconds(8);
    }
}

TEST_F(Modes, BombEndsAGameWhoseRulesSaySo) {
    Open({.manager = "GameManagerClassic", .scoring = R"("m_bombEndsGame": true)"});
    Play();
    // An uncut apple still hangs in the air when the bomb is cut; the game has to end without
    // waiting for it.
    Hang("apple", {1, 1.5f, 3});
    CutMany(1, "bomb");
    StepSeconds(3);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].m_gameOverReason, GameOverReason::Fail);
}

TEST_F(Modes, TimeRunsOutOnlyOnceTheAirIsClearOrTheWaitIsOver) {
    Open({.manager = "GameManagerZen",
          .managerFields = R"("m_configTimePeach": "@fruit/time_peach", "m_maxWaitForFinishTime": 3)",
          .rules = R"("m_timer": 1)"});
    Play();
    CutMany(1, "time_peach");
    ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }));
    // The timer alone would stop at 1. The cut peach moves the end to 3, and nothing is left in
    // the air to wait for.
    EXPECT_NEAR(ends[0].m_time, 3, 0.05f);

    Play();
    // This apple never comes down, so the game waits the full 3 seconds after its timer of 1 and
    // ends at 4. The time won in the first game is not carried over.
    Hang("apple", {0, 1.5f, 3});
    ASSERT_TRUE(StepUntil([&] { return ends.size() == 2; }));
    EXPECT_NEAR(ends[1].m_time, 4, 0.05f);
}

}  // namespace
}  // namespace orvex
