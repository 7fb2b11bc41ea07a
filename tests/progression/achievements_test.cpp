/*
 * Plays events, unlocks and finished games against the achievement system and asks the platform
 * provider what was earned. Most conditions are tried just below their threshold first and then at
 * it, so a passing test shows the limit as well as the unlock. Some tests use the game's own
 * achievements, others build levels, setlists or holders for themselves.
 */
#include "core/saves/objects/game_levels_data.h"
#include "game/levels/level_setlist.h"
#include "progression/achievements/achievement_components.h"
#include "progression/achievements/level_achievements.h"
#include "progression_test.h"

namespace orvex {
namespace {

class AchievementsTest : public ProgressionTest {
public:
    // Asks twice and drops the first answer: the steps between give a lookup or an unlock under
    // way time to finish. Calling this therefore also advances the game by four steps.
    bool IsEarned(const std::string& id) {
        Platform::ProviderBase::Instance->IsAchievementUnlocked(id);
        Step(4);
        return Platform::ProviderBase::Instance->IsAchievementUnlocked(id);
    }
};

TEST_F(AchievementsTest, EventsAndUnlocksEarnTheirs) {
    StartProgression();
    Combo(5);
    Load<Unlockable>("items/blade_ember").Unlock();
    EXPECT_FALSE(IsEarned("great_combo") || IsEarned("swordsmith"));
    Combo(6);
    Load<Unlockable>("items/blade_jade").Unlock();
    EXPECT_TRUE(IsEarned("great_combo"));
    EXPECT_TRUE(IsEarned("swordsmith"));
}

TEST_F(AchievementsTest, StatisticIsMirroredUnlessTheAccountIsRestricted) {
    StartProgression();
    Slice(3);
    // Lets the first three slices reach the service before the restriction begins. The three after
    // it must stay local, so the service reports 3 and not 6.
    Step(4);
    Platform::ProviderBase::Instance->AgeRestrictionsEnabled = true;
    Slice(3);
    Combo(6);
    EXPECT_FALSE(IsEarned("great_combo"));

    // Starts at a value no count can have, so a missing answer is not mistaken for zero.
    std::int64_t count = -1;
    Services().GetAchievementProgress({"fruit_sliced"}, [&](const auto& answer) { count = answer.data->at(0).count; });
    Step(2);
    EXPECT_EQ(count, 3);
}

TEST_F(AchievementsTest, LevelsAndSetlistsNeedTheirGrades) {
    Spawn(R"({ "AchievementHolder": { "m_achievements": [
        { "type": "AchievementLevels", "m_id": "levels", "m_requireMinimumGrade": true, "m_minimumGradeIndex": 1,
          "m_levels": ["@modes/classic#level"] }] } })");
    Step();
    auto& level = Load<Level>("modes/classic#level");
    EndGame(50, level, 2);
    EXPECT_FALSE(IsEarned("levels"));
    // A lower index is a better grade. This game scores less than the saved 50 but reaches index
    // 1, which has to be enough.
    EndGame(40, level, 1);
    EXPECT_TRUE(IsEarned("levels")) << "this game's grade counts, though the saved one is worse";

    auto& master = Load<AchievementSetlists>("progression/achievements#master");
    Level other;
    other.m_id = "other";
    LevelSetlist setlist;
    setlist.m_levels = {other};
    master.m_setlists = {setlist};
    master.Initialize();
    // Gives scores of 98 and then 99, so the better grade comes with the better score. After the
    // first round grade 2 still misses the requirement.
    for (const int gradeIndex : {2, 1}) {
        EXPECT_FALSE(IsEarned("master"));
        EndGame(100 - gradeIndex, other, gradeIndex);
        setlist.OnLevelCompleted(nullptr);
    }
    EXPECT_TRUE(IsEarned("master"));
}

TEST_F(AchievementsTest, UnlockerWaitsForItsCount) {
    auto& unlocker = Spawn<AchievementUnlocker>(R"({ "AchievementUnlocker": {
        "m_achievement": "@progression/achievements#regular", "m_useCounter": true, "m_wantedCount": 3 } })");
    for (int call = 0; call < 3; ++call) {
        EXPECT_FALSE(IsEarned("regular"));
        unlocker.UnlockAchievement();
    }
    EXPECT_TRUE(IsEarned("regular"));
}

}  // namespace
}  // namespace orvex
