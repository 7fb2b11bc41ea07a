/*
 * Checks grading, unlocking and level order on a small mode of three setlists and four levels. The
 * fixture loads that mode and reports games as events; the setlists and the mode are then asked
 * what those events changed.
 */
#include "core/events/flow_events.h"
#include "game/levels/game_mode.h"
#include "support/game/platform_test.h"

namespace orvex {
namespace {

class Levels : public Platform::PlatformTest {
protected:
    Levels() {
        StartPlatform();
        // Levels b, c and d copy a and change only the id, so a score earns the same grade on each
        // of them.
        Content::Define("test/waves", R"({ "WaveManager": {} })");
        Content::Define("test/m", R"({ "assets": {
            "a": { "type": "Level", "m_id": "a", "m_aPlusScore": 1000, "m_wavelistTemplate": "@test/waves", "m_gradingConfig": {
                "type": "GradingConfig", "m_gradeBands": [[1, "A+"], [0.8, "A"], [0.5, "B"]], "m_failGrade": [0, "F"] } },
            "b": { "from": "@#a", "m_id": "b" }, "c": { "from": "@#a", "m_id": "c" }, "d": { "from": "@#a", "m_id": "d" },
            "first": { "type": "LevelSetlist", "m_id": "first", "m_levels": ["@#a", "@#b"] },
            "second": { "type": "LevelSetlist", "m_id": "second", "m_levels": ["@#c"], "m_unlockCondition": ["@#mode", null, 1] },
            "third": { "type": "LevelSetlist", "m_id": "third", "m_levels": ["@#d"], "m_unlockCondition": [null, "@#first", 1] },
            "mode": { "type": "GameModeSetlists", "m_id": "mode", "m_setlists": ["@#first", "@#second", "@#third"] } } })");
        mode = Content::Load<GameModeSetlists>("test/m#mode");
    }

    // Pass and grade come from the level itself, so they cannot disagree with the score. The id
    // must belong to the mode.
    void EndGame(std::string_view levelId, int score) const {
        GameEventGameOver event;
        event.Level = mode->GetLevelById(levelId);
        event.m_score = score;
        event.m_win = event.Level->DidPass(score);
        event.m_gradeIndex = event.Level->GetGradeIndex(score);
        event.Trigger();
    }

    Ref<GameModeSetlists> mode;
};

TEST_F(Levels, GradesFollowTheBands) {
    const Ref<Level> level = mode->GetDefaultLevel();
    // Bands include their lower edge: 500 of 1000 is 0.5, still a B, while 499 fails and has no
    // index.
    const std::tuple<int, std::string, int> cases[] = {
        {5000, "A+", 0}, {1000, "A+", 0}, {999, "A", 1}, {500, "B", 2}, {499, "F", kNoGradeIndex}};
    for (const auto& [score, grade, index] : cases)
        EXPECT_EQ(std::pair(level->GetGrade(score).m_grade, level->GetGradeIndex(score)), std::pair(grade, index));
    // An A+ score of zero leaves nothing to divide by, yet zero points must reach the top band.
    level->m_aPlusScore = 0;
    EXPECT_EQ(level->GetGradeIndex(0), 0);
}

TEST_F(Levels, OneGameUnlocksEverySetlistThatWaitsForIt) {
    EndGame("a", 100);
    EXPECT_FALSE(mode->GetLevelById("c")->IsUnlocked());
    // 850 of 1000 is an A, index 1, which meets both conditions though b is still unplayed.
    EndGame("a", 850);
    EXPECT_TRUE(mode->GetLevelById("c")->IsUnlocked());
    EXPECT_TRUE(mode->GetLevelById("d")->IsUnlocked());

    // 600 gives b a B, index 2. The mode as a whole has no lowest grade while c and d are
    // unplayed.
    EndGame("b", 600);
    EXPECT_EQ(mode->GetHighestGradeAchievedIndex(), 1);
    EXPECT_EQ(mode->m_setlists[0]->GetLowestGradeAchievedIndex(), 2);
    EXPECT_EQ(mode->GetLowestGradeAchievedIndex(), kNoGradeIndex);
}

TEST_F(Levels, NextLevelCrossesSetlistsAndEnds) {
    EXPECT_EQ(mode->GetNextLevel(mode->GetLevelById("b")), mode->GetLevelById("c"));
    EXPECT_FALSE(mode->GetNextLevel(mode->GetLevelById("d")));
}

}  // namespace
}  // namespace orvex
