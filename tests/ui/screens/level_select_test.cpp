/*
 * Checks the level select screen and the unlock sign against finished games. The first test clicks
 * through levels and reads the texts that follow from the selection, the records and the locked
 * setlist. The second finishes two levels and watches when the sign shows its progress and when it
 * shows the unlocking. Both rely on FinishGame to report each passed level.
 */
#include "game/scoring/bonuses/archery_bonuses.h"
#include "screens_test.h"
#include "world/areas/lod_canvas.h"

namespace orvex {
namespace {

using LevelSelect = ScreensTest;

TEST_F(LevelSelect, FollowsTheSelectionTheRecordsAndTheLocks) {
    Content::Load<LevelSetlist>("test/mode#open")->Unlock();
    GameManager& game = LoadArena(R"({ "from": "@templates/screens/level_select", "position": [0, 1.7, 3.4],
        "UILevelSelect": { "m_levelGameMode": "@test/mode#mode" }, "UISetlistGroup": { "m_gameMode": "@test/mode#mode" } },)",
                                  R"("m_levelSelectCanvas": "LevelSelect", "m_levelSelectLODCanvas": "LevelSelect",)");
    game.DisplayLevelSelectMenu();
    StepSeconds(1);
    const Object& second = At("List/Content").Child(1);
    const Object& overlay = *second.Find("Locked");
    EXPECT_EQ(TextOf(*second.FindDescendant("Title")), "2. Arcade");
    EXPECT_EQ(TextOf(*overlay.Find("Condition")), "Levels to pass in Classic: 2");
    EXPECT_EQ(TextAt("BestScore/Value"), "–");
    EXPECT_FALSE(IsShown("TargetTime"));

    ClickOn(At("Level_two"));
    EXPECT_EQ(TextAt("LevelName"), "Bonus");
    // The lower end of the time range, 45.5 seconds, is the target, shown with its hundredths.
    EXPECT_EQ(TextAt("TargetTime/Value"), "00:45:50");
    ClickOn(At("Level_four"));
    // Level four belongs to the locked setlist, so the click leaves the selection on level two.
    EXPECT_EQ(game.CurrentlySelectedLevel(), LevelNamed("two"));
    // A whole number of seconds to beat reads as the boards' clocks do.
    for (const auto& bonus : LevelNamed("two")->m_endGameBonuses) {
        // The bonus of the loaded level is changed in place, and level two is clicked again to
        // have its texts written anew.
        if (auto* time = dynamic_cast<ScoreBonusTime*>(bonus.get())) time->m_timeRange.m_min = 22;
    }
    ClickOn(At("Level_two"));
    EXPECT_EQ(TextAt("TargetTime/Value"), "00:22");

    FinishGame("two", 70);
    // FinishGame reports 61.25 seconds for any game, which reads 01:01:25.
    EXPECT_EQ(TextAt("BestScore/Value") + " " + TextAt("BestTime/Value") + " " + TextAt("Level_two/Grade"),
              "70 01:01:25 B");
    EXPECT_EQ(TextOf(*overlay.Find("Condition")), "Levels to pass in Classic: 1");
    FinishGame("one", 70);
    EXPECT_FALSE(overlay.IsActive());

    ClickOn(At("LevelSelect/Play"));
    EXPECT_TRUE(game.IsInGame());
}

TEST_F(LevelSelect, SignUnlocksAtOnceButShowsItOnlyToANearbyVisitor) {
    auto& canvas = Spawn<LODCanvas>(
        R"({ "from": "@templates/screens/unlock_sign", "position": [0, 1.6, 16], "Sign:UnlockWithCompletedLevels":
        { "m_unlockableConfig": "@test/mode#gate", "m_gameModeBeingTracked": "@test/mode#mode", "m_amountOfLevelNeededToUnlock": 2 } })");
    const Ref<Unlockable> gate = Content::Load<Unlockable>("test/mode#gate");
    canvas.SetLODCanvasActive(true);
    FinishGame("one", 70);
    EXPECT_FALSE(IsShown("InProgress"));
    // At z = 16 the visitor is too far off for the progress to show, although one level has been
    // passed. Brought to z = 3, the sign catches up with the count.
    canvas.Owner().SetPosition({0, 1.6f, 3});
    Step();
    EXPECT_EQ(TextAt("Count"), "1 of 2 levels passed");

    FinishGame("two", 70);
    // The gate opens with the second level, but the sign goes on showing its progress. It turns to
    // the unlocked view, and marks the unlocking as seen, once its canvas has been switched off
    // and on.
    EXPECT_TRUE(gate->IsUnlocked() && IsShown("InProgress"));
    canvas.SetLODCanvasActive(false);
    canvas.SetLODCanvasActive(true);
    Step();
    EXPECT_TRUE(IsShown("Unlocked") && gate->HasUnlockBeenSeen(SeenType::Seen));
}

}  // namespace
}  // namespace orvex
