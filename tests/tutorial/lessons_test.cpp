/*
 * Exercises single lessons and the helpers around them: turning, carrying, borrowed UI, practice
 * weapons and fruit, combos, labels, settings and the crossbow hint. Where a test runs a tutorial,
 * it puts one component into step "a", acts as the player would and sees whether the current step
 * has become "b". Other tests spawn a helper directly and watch its effect on the scene, the save
 * or the analytics. Many checks depend on game time, so the lengths of the steps between actions
 * are part of what is tested.
 */
#include "core/saves/objects/settings_data.h"
#include "engine/text/text_label.h"
#include "engine/ui/controls/slider.h"
#include "game/manager/game_manager.h"
#include "game/manager/level_grabbable_set_up.h"
#include "game/scoring/effects/combo_effect.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/weapons/blade/blade.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "tutorial/scene/tutorial_set_up_grabbable_for_mini_game.h"
#include "tutorial/tutorial_test.h"

namespace orvex {
namespace {

SettingsPlayerDataObject& Settings() { return PlayerDataManager::Instance().Get<SettingsPlayerDataObject>(); }

TEST_F(TutorialTest, SnapTurnsAddUpEitherWayRound) {
    // Without fields, a half turn either way is enough and 170 is not. With a wanted -90, a turn
    // of 270 counts because 270 - 360 = -90. With the absolute option, 225 counts and -135 does
    // not, though both end at the same heading, so there the heading alone does not decide.
    const struct {
        std::string_view fields;
        float turned;
        bool isEnough;
    } cases[] = {{"", 180, true},
                 {"", -180, true},
                 {"", 170, false},
                 {R"("m_wantedRotation": -90)", -90, true},
                 {R"("m_wantedRotation": -90)", 180, false},
                 {R"("m_wantedRotation": -90)", 270, true},
                 {R"("m_useAbsoluteRotation": true)", -135, false},
                 {R"("m_useAbsoluteRotation": true)", 225, true}};
    for (const auto& [fields, turned, isEnough] : cases) {
        // Each case has to begin at "a" again, or the "b" of an earlier one would carry over.
        Forget();
        RunTutorial(fmt::format(R"("TutorialStepInputRotation": {{ {} }})", fields));
        Rig().m_movementController->CallOnSnapTurn(turned, std::abs(turned));
        Step(2);
        EXPECT_EQ(StepNow(), isEnough ? "b" : "a") << fields << " " << turned;
    }
}

TEST_F(TutorialTest, AnObjectThatMustBeCarriedDoesNotCountWhileItLiesThere) {
    // The apple lies about 1.34 from its parent (1.2 up and 0.6 forward), well within the radius
    // of 3, so being held is the one condition not yet met. Being kinematic, it does not fall in
    // the meantime.
    RunTutorial(
        R"("TutorialStepMovement": { "m_locationToReach": ".", "m_locationRadius": 3, "m_objectToTrack": "Apple",
          "m_trackObjectInsteadOfPlayer": true, "m_requireObjectToBeHeld": true },
        "children": [{ "from": "@templates/grabbing/apple", "position": [0, 1.2, 0.6], "Rigidbody": { "m_isKinematic": true } }])");
    Step(3);
    EXPECT_EQ(StepNow(), "a");
    Grab(kRightHand, Find<Grabbable>("Apple"));
    Step(2);
    EXPECT_EQ(StepNow(), "b");
}

TEST_F(TutorialTest, AUIStepHidesAndBorrowsOnlyWhileItRuns) {
    // These must exist before the step starts, as it looks them up by their ids. The list below
    // also holds an unknown and an empty id, which must not stop "other" from being hidden.
    Spawn(R"({ "children": [{ "name": "Other", "TutorialSceneReference": { "m_id": "other" } },
                            { "name": "Host", "TutorialSceneReference": { "m_id": "host" } }] })");
    Step();
    RunTutorial(
        R"("TutorialStepUIInteraction": { "m_disableOtherUI": true, "m_disableUINames": ["other", "unknown", ""],
        "m_customUI": "Panel", "m_parentCustomUIToObject": true, "m_parentObjectName": "host" }, "children": [{ "name": "Panel" }])");
    EXPECT_FALSE(Find("Other").IsActive());
    EXPECT_EQ(Find("Panel").Parent(), &Find("Host"));
    FinishStep();
    EXPECT_TRUE(Find("Other").IsActive());
    // The panel goes back to the parent it had before it was lent to the host.
    EXPECT_EQ(Find("Panel").Parent(), &Find("a"));
}

TEST_F(TutorialTest, ADroppedPracticeWeaponComesBackButAHeldOneStays) {
    Grabbable& blade =
        Spawn<Grabbable>(R"({ "from": "@templates/tutorial/parts/weapon_place", "position": [0, 1.2, 0.6],
        "TutorialGrabbableRespawner": { "m_validTag": "Blade" },
        "children": [{ "from": "@templates/weapons/blade_reed", "name": "Weapon", "Rigidbody": { "m_isKinematic": true } }] })");
    Grab(kRightHand, blade);
    MoveHand(kRightHand, {1.5F, 1.2F, 0}, 2);
    // Still held more than a metre from its place, the weapon has not been taken back.
    EXPECT_GT(blade.Owner().Position().x, 1);
    Release(kRightHand);
    StepSeconds(2);
    // Two seconds after the release it must lie within a centimetre of where it was spawned.
    EXPECT_LT(Distance(blade.Owner().Position(), {0, 1.2F, 0.6F}), 0.01F);
}

TEST_F(TutorialTest, PracticeFruitComeInBatchesForAsLongAsABladeIsHeld) {
    RunTutorial(R"("TutorialStep": {},
        "TutorialStashWeaponFruitSpawner": { "m_tutorialStep": ".", "m_bladeSpawners": ["Left", "Right"],
          "m_spawnableFruit": "@waves/mixes#any", "m_bowSimpleSpawner": "BowFruit" },
        "children": [{ "from": "@templates/spawners/launcher", "name": "Left", "position": [-0.3, 0, 1] },
                     { "from": "@templates/spawners/launcher", "name": "Right", "position": [0.3, 0, 1] },
                     { "from": "@templates/spawners/start_fruit", "name": "BowFruit", "position": [1, 1.4, 4] }])");
    SpawnFloor();
    int launched = 0;
    // The handler captures a local by reference, so it relies on no fruit being launched after the
    // test body ends.
    Fruit::OnFruitLaunched->Subscribe(&listener, [&](Fruit&) { ++launched; });
    Take<Blade>(kRightHand, "blade_reed");
    // The second blade follows half a second after the first, and exactly two fruit must have come
    // a second later. The long wait after that shows that more batches follow.
    StepSeconds(0.5f);
    Take<Blade>(kLeftHand, "blade_reed");
    StepSeconds(1);
    EXPECT_EQ(launched, 2);
    StepSeconds(20);
    EXPECT_GE(launched, 6);

    Release(kLeftHand);
    Release(kRightHand);
    // Fruit already on the way may still be launched after the blades are dropped, so the count is
    // taken only after eight seconds and must then hold for ten more.
    StepSeconds(8);
    const int afterLettingGo = launched;
    StepSeconds(10);
    EXPECT_EQ(launched, afterLettingGo);
}

TEST_F(TutorialTest, AMiniGameFillsEmptyHandsAndRecyclesOnlyWhatIsPooled) {
    auto& setUp = Spawn<TutorialSetUpGrabbableForMiniGame>(R"({ "TutorialStepObjectGrab": {},
        "TutorialSetUpGrabbableForMiniGame": { "m_grabbableTemplate": "@templates/weapons/blade_reed",
          "m_tutorialStepObjectGrab": ".", "m_miniGameStep": "." } })");
    const Ref<Grabbable> apple = SpawnGrabbable({0.2F, 1.2F, 0.5F});
    // One hand is filled beforehand, so only the left one should be given a weapon.
    Grab(kRightHand, *apple);
    setUp.OnMiniGameAboutToStart();
    const Ref<Grabbable> lent = HeldBy(kLeftHand);
    ASSERT_TRUE(lent);
    // Letting go during the mini-game must not drop the apple, as the next check shows.
    Release(kRightHand);
    EXPECT_EQ(HeldBy(kRightHand), apple);

    setUp.OnMiniGameFinished();
    Step();
    EXPECT_FALSE(Rig().IsHoldingSomething());
    // The lent blade is only switched off, so its reference can still be followed; the apple,
    // which was the player's own, stays active.
    EXPECT_FALSE(lent->Owner().IsActive());
    EXPECT_TRUE(apple->Owner().IsActive());
}

TEST_F(TutorialTest, ThreeQuickCutsAreACombo) {
    Spawn(R"({ "TutorialCombo": { "m_comboEffect": "@templates/screens/text/combo" } })");
    // Tells whether a combo effect exists after a row of cuts. The closing 0.2 seconds, added to
    // the gap after the last cut, put at least 0.4 seconds between one row and the next, a gap
    // that the second case shows to be too long for a combo.
    const auto showsCombo = [this](int cuts, float apart) {
        for (int cut = 0; cut < cuts; ++cut) {
            Cut(Hang("apple", {0, 1.5F, 2}));
            StepSeconds(apart);
        }
        StepSeconds(0.2F);
        return static_cast<bool>(FindComponent<ComboEffect>());
    };
    EXPECT_FALSE(showsCombo(2, 0.2F));
    EXPECT_FALSE(showsCombo(3, 0.4F));
    // The successful case comes last, because an effect left over from it would be found by a
    // later search.
    EXPECT_TRUE(showsCombo(3, 0.2F));
}

TEST_F(TutorialTest, ALabelNamesTheHandThatTheSettingsChoose) {
    const auto& label = Spawn<TextLabel>(R"({ "from": "@templates/ui/world_text", "ControlNames": {},
        "TutorialControlDisplay": { "m_controlType": "SnapTurn", "m_controlText": ".",
                                    "m_left": "TUTORIAL_TURN_LEFT", "m_right": "TUTORIAL_TURN_RIGHT" } })");
    EXPECT_EQ(label.Text(), "Push the right stick sideways.");
    Settings().SetFlipMovementHands(true);
    // The label is not told of the change directly; it gets two frames to pick up the new setting.
    Step(2);
    EXPECT_EQ(label.Text(), "Push the left stick sideways.");
}

TEST_F(TutorialTest, TheBowPageStoresAndReportsAChange) {
    AnalyticsRecorder& analytics = RestartWithAnalytics();
    auto& slider = Spawn<Slider>(R"({ "from": "@templates/tutorial/bow_settings" })");
    EXPECT_EQ(slider.Value(), 2);
    Step(2);
    // Drops the records made while the page was set up, so that the single record below belongs to
    // the change.
    analytics.Take();
    slider.SetValue(1);
    // No frame passes after SetValue, so the setting must be stored at once; position 1 is the
    // medium range.
    EXPECT_EQ(Settings().BowPullingRange(), PullingRange::Medium);
    const auto records = analytics.Take();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].Text("pullLength"), "Medium");
}

TEST_F(TutorialTest, TheCrossbowHintHoldsTheCountdownOnlyWhileItIsUp) {
    const Object& arena = Spawn(R"({ "from": "@templates/arenas/classic", "active": false })");
    // The arena is spawned inactive, so the search has to include inactive objects.
    GameManager::CurrentGame = arena.GetComponentInChildren<GameManager>(Inactive::Include);
    // A reference, not a copy, so later checks read the current state of the countdown.
    const bool& isHeld = GameManager::CurrentGame->CountDownPaused;
    Object& hint =
        Spawn(R"({ "CrossbowGameTutorial": { "m_tutorialTemplate": "@templates/tutorial/crossbow_hint" } })");
    Take<Grabbable>(kRightHand, "crossbow");
    // Announces that weapons were assigned, then leaves time for the hint to appear and take hold
    // of the countdown.
    const auto handOut = [this] {
        LevelGrabbableSetUp::OnGrabbableAssigned->Raise();
        StepSeconds(1.5F);
    };

    handOut();
    EXPECT_TRUE(isHeld && FindObjectNamed("CrossbowHint"));
    // Switching the hint off early must free the countdown and remove the hint without saving it
    // as shown.
    hint.SetActive(false);
    Step();
    EXPECT_FALSE(isHeld || FindObjectNamed("CrossbowHint") || Saved().InGameCrossbowShown());

    hint.SetActive(true);
    handOut();
    // This time it runs its course, which is what marks it as shown; the next hand-out must then
    // neither show it nor hold the countdown.
    StepSeconds(5);
    EXPECT_TRUE(Saved().InGameCrossbowShown());
    handOut();
    EXPECT_FALSE(isHeld || FindObjectNamed("CrossbowHint"));
}

}  // namespace
}  // namespace orvex
