/*
 * Tests the save objects by themselves, without a store that writes files. Each object turns its
 * fields into JSON text and back, and some also listen for game events from the moment they are
 * constructed. The tests therefore create the object first, trigger events or call setters, and
 * then read the getters or the serialised text. Exact key names, key order and number formats
 * matter, because they are what stored documents contain.
 */
#include "core/events/flow_events.h"
#include "core/events/world_events.h"
#include "core/saves/objects/customization_data.h"
#include "core/saves/objects/debug_data.h"
#include "core/saves/objects/game_levels_data.h"
#include "core/saves/objects/inventory_data.h"
#include "core/saves/objects/missions_data.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/objects/world_interaction_data.h"
#include "core/unlockables/unlockable.h"
#include "support/game/analytics_recorder.h"
#include "support/game/platform_test.h"

namespace orvex {
namespace {

using testing::HasSubstr;

class SaveObjectsTest : public Platform::PlatformTest {};

TEST_F(SaveObjectsTest, DocumentsHaveTheirStoredForm) {
    // The whole text is compared, so a renamed key, a new default or another order fails here.
    // Floats keep a decimal part even when whole, as in 0.0, while integers do not.
    EXPECT_EQ(SettingsPlayerDataObject().Serialise(),
              R"({"m_locomotionMode":0,"m_musicVolume":0.0,"m_sfxVolume":0.0,"m_bowPullingRange":2,)"
              R"("m_bowAutoRelease":false,"m_bowTrajectoryLine":true,"m_flipMovementHands":false,"m_rotationMode":0,)"
              R"("m_rotationSpeed":2,"m_movementSpeed":1.25,"m_useUseHandBasedMovement":false,)"
              R"("m_disableSpaceInvaders":true,"m_offScreenIndicatorPreference":0,"m_version":0})");
    EXPECT_THAT(DebugPlayerDataObject().Serialise(),
                testing::AllOf(HasSubstr(R"("m_networkConditionMinDelay":0.01,)"),
                               HasSubstr(R"("m_fakeGlobalLeaderboardEntries":null)")));

    InventoryPlayerDataObject inventory;
    // Asking for a slot that was never set gives an empty result and does not mark the object
    // dirty. It does leave an entry behind, which is the LeftHand null in the text below.
    EXPECT_FALSE(inventory.GetSelected(ItemType::Bow, InventorySlot::LeftHand));
    EXPECT_FALSE(inventory.IsDirty());
    inventory.SetItemAsSelected(ItemType::Bow, InventorySlot::Chest, "yew");
    EXPECT_THAT(inventory.Serialise(),
                HasSubstr(R"("m_bowSelectedUnlockForInventorySlots":{"LeftHand":null,"Chest":"yew"})"));

    // Trophy has no selection table, so the call only reports an error.
    const ExpectedErrors errors{"No dictionary for this itemType:Trophy"};
    inventory.SetItemAsSelected(ItemType::Trophy, InventorySlot::Head, "cup");
}

TEST_F(SaveObjectsTest, NullsReadAsEmptyButWrongKindsSpoilTheDocument) {
    WorldInteractionPlayerDataObject data;
    // Unknown keys are ignored, a null record reads as one with default values, and a null inside
    // the number list is dropped.
    ASSERT_TRUE(data.Deserialise(R"({"extra":1,"m_interactionData":{"a":null,"b":{"m_interactedElements":null},
                                     "c":{"m_interactedElements":[1,null,2],"m_bestTime":3}}})"));
    EXPECT_EQ(data.GetInteractionData("a")->m_attempts, 0);
    EXPECT_THAT(data.GetInteractionData("c")->m_interactedElements, testing::ElementsAre(1, 2));
    // A null table replaces the earlier content with an empty one, so "a" is gone.
    ASSERT_TRUE(data.Deserialise(R"({"m_interactionData":null})"));
    EXPECT_FALSE(data.GetInteractionData("a"));

    // Unlike a table or a record, a number must not be null. It is also refused as a string, with
    // a fraction where an integer is due, or when too large, as 1e12 is.
    for (const char* text : {"", "[]", "null", R"({"m_version":"1"})", R"({"m_version":1e12})", R"({"m_version":null})",
                             R"({"m_interactionData":{"a":{"m_attempts":1.5}}})", R"({"m_interactionData":{"a":7}})"}) {
        EXPECT_FALSE(data.Deserialise(text)) << text;
    }
}

TEST_F(SaveObjectsTest, ANumberThatJsonLacksDoesNotCostTheDocument) {
    MissionsPlayerDataObject missions;
    // JSON can express neither NaN nor infinity. Writing them as they are would make the text
    // unreadable and lose the completion of "c" with it.
    missions.SetCompletionValue("a", std::nanf(""));
    missions.IncrementCompletionValue("b", kInfinity);
    missions.SetComplete("c");
    MissionsPlayerDataObject reloaded;
    ASSERT_TRUE(reloaded.Deserialise(missions.Serialise()));
    EXPECT_TRUE(reloaded.IsComplete("c"));
}

TEST_F(SaveObjectsTest, LevelRecordsFollowFinishedGames) {
    Unlockable level;
    level.m_id = "classic";
    GameLevelsPlayerDataObject levels;
    const auto finish = [&](int score, float time, bool win, bool aborted) {
        GameEventGameOver event;
        static_cast<RefBase&>(event.Level) = Ref(level);
        event.m_score = score;
        event.m_grade = fmt::format("for {}", score);
        event.m_time = time;
        event.m_win = win;
        event.m_abortedGame = aborted;
        event.Trigger();
        // Returns a copy, so a later game does not change a result that the test has kept.
        return *levels.GetLevelData("classic");
    };
    // An aborted game leaves the high score at -1, which stands for no score yet. That is why even
    // a 0 is a personal best afterwards.
    EXPECT_EQ(finish(900, 1, true, true).m_highScore, -1);
    EXPECT_THAT(levels.Serialise(), HasSubstr(R"("m_grade":null)"));
    EXPECT_TRUE(finish(0, 30, false, false).m_wasLastAttemptPersonalBest);
    finish(50, 20, true, false);

    // Equalling the record of 50 is not a new best, and 40 seconds does not replace 20. The four
    // attempts include the aborted game.
    const GameLevelsPlayerDataObject::LevelData last = finish(50, 40, false, false);
    EXPECT_EQ(
        std::tie(last.m_attempts, last.m_highScore, last.m_grade, last.m_bestTime, last.m_wasLastAttemptPersonalBest),
        std::tuple(4, 50, "for 50", 20.0F, false));
    // A later defeat does not undo the completion.
    EXPECT_TRUE(levels.IsLevelComplete(level));
}

TEST_F(SaveObjectsTest, InteractionsCountEveryAttemptButScoreOnlyCompletedOnes) {
    WorldInteractionPlayerDataObject interactions;
    GameEventWorldInteractionProgressed progressed;
    progressed.m_interactionID = "gongs";
    // Both events carry the same default element, 0, which ends up in the list once.
    progressed.Trigger();
    progressed.Trigger();

    GameEventWorldInteractionComplete complete;
    complete.m_interactionID = "gongs";
    complete.m_score = 3;
    complete.m_time = 8;
    complete.Trigger();
    complete.m_score = 9;
    // The failed run adds to the attempts, but its score of 9 does not replace the 3.
    complete.m_completionState = GameEventWorldInteractionComplete::InteractionState::Failed;
    complete.Trigger();
    EXPECT_THAT(interactions.Serialise(),
                HasSubstr(R"("gongs":{"m_attempts":2,"m_highScore":3,"m_bestTime":8.0,"m_interactedElements":[0]})"));
}

TEST_F(SaveObjectsTest, SettingsReportRealChangesAndAvatarChoicesReportAll) {
    AnalyticsRecorder analytics;
    StartPlatform();
    // Discards what starting the platform recorded, so the counts below cover only this test's
    // changes.
    analytics.Take();

    SettingsPlayerDataObject settings;
    // Blink is already the current mode: the object becomes dirty, but no record is sent. The
    // first record below is the one for Dash.
    settings.SetLocomotionMode(LocomotionMode::Blink);
    EXPECT_TRUE(settings.IsDirty());
    settings.SetLocomotionMode(LocomotionMode::Dash);
    CustomizationPlayerDataObject avatar;
    avatar.SetOrCreateCustomizationData(CustomizationArea::Hair, CustomizationType::Colour, "red");
    // Choosing the same colour again is recorded too, with "red" as the previous value, but it
    // does not add a second list entry.
    avatar.SetOrCreateCustomizationData(CustomizationArea::Hair, CustomizationType::Colour, "red");
    EXPECT_EQ(avatar.CustomizationDataList().size(), 1);

    const auto records = analytics.Take();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].Text("travelMode"), "Dash");
    EXPECT_EQ(records[1].Text("previousCustomization"), "N/A");
    EXPECT_EQ(records[2].Text("previousCustomization"), "red");
}

}  // namespace
}  // namespace orvex
