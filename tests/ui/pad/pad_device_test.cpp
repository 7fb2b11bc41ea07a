/*
 * Works the pad as a player does: it comes to the hand by the menu button or from the wrist, is
 * poked with the free hand, and eases back to its slot. While it is held the other hand cannot
 * grab, and games and dialogs can refuse it. The panel shown is shared through
 * PadUIController::CurrentPanel, and the screen is a separate object that is moved far below the
 * scene when unseen. Poke tests follow the fingertip through the states of PadInput.
 */
#include "core/events/flow_events.h"
#include "engine/content/content.h"
#include "engine/ui/canvas.h"
#include "game/levels/level.h"
#include "progression/missions/mission_manager.h"
#include "support/game/analytics_recorder.h"
#include "support/game/pad_test.h"
#include "ui/dialogs/modal_dialog.h"
#include "ui/pad/device/pad_input.h"
#include "ui/pad/device/pad_reach.h"
#include "ui/pad/device/pad_storage_controller.h"
#include "ui/pad/missions/mission_display_manager.h"

namespace orvex {
namespace {

TEST_F(PadTest, TheButtonOpensItAndOnceLetGoItEasesHome) {
    EXPECT_FALSE(Pad().Owner().IsActive());
    Grabbable& apple = SpawnGrabbable({0.3F, 1.2F, 0.4F});
    Grab(kRightHand, apple);
    PressMenuButton();
    EXPECT_EQ(HeldBy(kLeftHand), Pad().m_padGrabbable);
    // The right hand becomes the poking one, so it drops the apple and can no longer grab.
    EXPECT_FALSE(HeldBy(kRightHand) || HandOn(kRightHand).PullingAndGrabbingEnabled());
    EXPECT_FALSE(Find("Hologram").IsActive());
    EXPECT_TRUE(Control("MainPanel/Display").GetComponent<Canvas>()->IsEnabled());
    EXPECT_LT(Distance(Screen().Owner().Position(), Pad().Owner().Position()), 0.01F);

    Show(PanelType::Map);
    // Closing from the map also returns to the main panel, so the pad next opens there. The screen
    // is moved away at once, while the pad itself is still on its way.
    PressMenuButton();
    EXPECT_TRUE(HandOn(kRightHand).IsFree() && HandOn(kRightHand).PullingAndGrabbingEnabled());
    EXPECT_EQ(*PadUIController::CurrentPanel, PanelType::Main);
    EXPECT_LT(Screen().Owner().Position().y, -1000);
    // Pressed while the pad eases home, which must not call it back.
    PressMenuButton();
    EXPECT_FALSE(IsPadHeld()) << "not on its way home";
    ASSERT_TRUE(StepUntil([] { return !Pad().Owner().IsActive(); }, 1));
    EXPECT_LT(Distance(Pad().Owner().Position(), Find("PadSlot").Position()), 0.001F);
    EXPECT_TRUE(Find("Hologram").IsActive());
}

TEST_F(PadTest, TheOtherHandTakesItFromTheWristUnlessTheHologramIsLocked) {
    Press(kLeftHand);
    EXPECT_FALSE(IsPadHeld()) << "a hand cannot reach its own wrist";
    Release(kLeftHand);

    PlaceHand(kRightHand, Find("PadSlot").Position());
    // With grabbing locked, the same hand at the same place gets nothing, so it is the lock that
    // refuses.
    Rig().GrabBlock.Lock(&listener);
    Click(kRightHand, ControllerButton::Grip);
    EXPECT_FALSE(Pad().Owner().IsActive());
    Rig().GrabBlock.Release(&listener);
    Step(2);
    Press(kRightHand);
    // The right hand now holds the pad, which leaves the left to work it.
    EXPECT_EQ(Pad().InteractionHand(), Rig().LeftHand());
    Release(kRightHand);
    EXPECT_TRUE(Pad().Owner().IsActive()) << "letting go over the slot does not stash it";
}

TEST_F(PadTest, FlippedHandsMoveItToTheRightAndItsDrawersToTheLeft) {
    Settings().SetFlipMovementHands(true);
    Step();
    EXPECT_TRUE(Find("PadSlot").IsWithin(HandOn(kRightHand).Owner()));
    Show(PanelType::Settings);
    EXPECT_EQ(HeldBy(kRightHand), Pad().m_padGrabbable);
    // The drawer is on the left of the screen, and the positive scale shows that it was moved
    // there and not mirrored.
    EXPECT_LT(Screen().Owner().InverseTransformPoint(Control("Options").Position()).x, -700);
    EXPECT_GT(Control("Options").WorldScale().x, 0);
    Drag(Control("Music/Control"), {-0.047F, 0});
    EXPECT_NEAR(Settings().MusicVolume(), -10, 0.5F);
}

TEST_F(PadTest, AGameClosesItAndKeepsItShut) {
    PressMenuButton();
    GameEventGameSequenceStarted().Trigger();
    GameEventGameCountdownStarted().Trigger();
    EXPECT_FALSE(IsPadHeld());
    // Gives the pad time to get home. A press on the way is ignored anyway, so without the wait
    // the next check would say nothing about the game.
    StepSeconds(1);
    PressMenuButton();
    EXPECT_FALSE(IsPadHeld() || Find("Hologram").IsActive());
    GameEventGameOver gameOver;
    // The game that ended names its level; after this event the button works again.
    gameOver.Level = Content::Load<Level>("modes/classic#level");
    gameOver.Trigger();
    PressMenuButton();
    EXPECT_TRUE(IsPadHeld());
}

TEST_F(PadTest, ADialogThatTakesThePadKeepsThePokingHandFromGrabbing) {
    Grabbable& apple = SpawnGrabbable({0.3F, 1.2F, 0.4F});
    PressMenuButton();
    ModalDialog& dialog = Spawn<ModalDialog>(R"({ "from": "@templates/dialogs/quit", "name": "Quit" })");
    dialog.SetActive(true);
    EXPECT_FALSE(IsPadHeld());
    // Puts the poking hand right at the apple, so that a failed grab comes from the hand being
    // barred and not from its reach. Closing the dialog, and not losing the pad, gives grabbing
    // back.
    PlaceHand(kRightHand, apple.Owner().Position());
    Press(kRightHand);
    StepSeconds(0.5F);
    EXPECT_FALSE(HeldBy(kRightHand) || HandOn(kRightHand).PullingAndGrabbingEnabled());
    Release(kRightHand);

    dialog.Hide();
    EXPECT_TRUE(HandOn(kRightHand).PullingAndGrabbingEnabled());
    Grab(kRightHand, apple);
}

TEST_F(PadTest, ItsPanelsStartUpUnseenWhileADialogRefusesIt) {
    // The Ref turns null when the old screen is destroyed, which proves that the panels checked
    // below belong to the new pad.
    const Ref<Object> oldScreen = Screen().Owner();
    SpawnRigWithPad();
    EXPECT_FALSE(oldScreen);
    ModalDialog& dialog = Spawn<ModalDialog>(R"({ "from": "@templates/dialogs/quit", "name": "Quit" })");
    dialog.SetActive(true);
    // The condition describes the fault: the pad in a hand, or the screen in sight while the pad
    // is away. The two seconds must run out without it.
    EXPECT_FALSE(StepUntil(
        [] { return IsPadHeld() || (!Pad().Owner().IsActive() && Screen().Owner().Position().y > -1000); }, 2));
    // The mission groups are filled although the pad was never shown, so the panels did start.
    EXPECT_EQ(Screen().m_missionDisplayManager->MissionGroups().size(),
              MissionManager::Instance->m_groupMissionsInfo.size());

    dialog.Hide();
    PressMenuButton();
    EXPECT_TRUE(Control("MainPanel/Display").GetComponent<Canvas>()->IsEnabled());
    Poke("ArmoryButton");
    EXPECT_EQ(*PadUIController::CurrentPanel, PanelType::Armory);
}

TEST_F(PadTest, OnePokeFromTheFrontPressesOnce) {
    using enum PadInput::InputStateType;
    Show(PanelType::Main);
    const Object& button = Control("MapButton");
    // Holds the finger still for 0.3 seconds before checking. The map button switches between the
    // map and the main panel, so a press that repeated would show as the wrong panel.
    const auto expectAt = [&](float depth, PadInput::InputStateType state, PanelType panel) {
        MoveFingertip(button, {0, 0, depth});
        StepSeconds(0.3F);
        EXPECT_EQ(Pad().Input().InputState(), state) << depth;
        EXPECT_EQ(*PadUIController::CurrentPanel, panel) << depth;
    };
    MoveFingertip(button, {0, -0.3F, kPadHoverDepth}, 0);
    MoveFingertip(button, {0, -0.3F, 0.1F});
    // From behind, at 0.1, reaching the poke depth counts for nothing. Passing the hover depth in
    // front arms the button, the next poke completes it, and it stays complete until the finger
    // hovers again.
    expectAt(0.1F, Invalid, PanelType::Main);
    expectAt(kPadPokeDepth, Invalid, PanelType::Main);
    expectAt(kPadHoverDepth, Waiting, PanelType::Main);
    expectAt(kPadPokeDepth, Complete, PanelType::Map);
    expectAt(0.1F, Complete, PanelType::Map);
    expectAt(kPadHoverDepth, Waiting, PanelType::Map);
    expectAt(kPadPokeDepth, Complete, PanelType::Main);
}

TEST_F(PadTest, TakenOutAroundTheFingertipItWaitsForAPokeFromTheFront) {
    using enum PadInput::InputStateType;
    Show(PanelType::Main);
    const Object& button = Control("MapButton");
    // The finger comes from behind, so that no poke has begun, and stays there while the pad goes home and comes back.
    MoveFingertip(button, {0, -0.3F, 0.1F}, 0);
    // The finger is now at the depth of a press without having hovered in front.
    MoveFingertip(button, {0, 0, kPadPokeDepth});
    ASSERT_EQ(Pad().Input().InputState(), Invalid);
    PressMenuButton();
    ASSERT_TRUE(StepUntil([] { return !Pad().Owner().IsActive(); }, 1));
    PressMenuButton();
    StepSeconds(0.3F);
    EXPECT_EQ(Pad().Input().InputState(), Invalid);
    EXPECT_EQ(*PadUIController::CurrentPanel, PanelType::Main);

    // Coming round to the front and poking from there works as usual, so the earlier state does
    // not linger.
    MoveFingertip(button, {0, 0, kPadHoverDepth});
    MoveFingertip(button, {0, 0, kPadPokeDepth});
    EXPECT_EQ(*PadUIController::CurrentPanel, PanelType::Map);
}

TEST_F(PadTest, ReportsItsUse) {
    StartRuntime();
    // The recorder is made before the rig and the pad start, and what their start reports is then
    // thrown away.
    AnalyticsRecorder analytics;
    StartRig();
    StartPad();
    analytics.Take();
    Show(PanelType::Settings);
    Poke("BowTab");
    PressMenuButton();

    std::map<std::string, AnalyticsRecorder::Record> sent;
    // emplace keeps the first record of each name, so the checks below read the earliest one.
    for (const auto& record : analytics.Take()) sent.emplace(record.Name(), record);
    EXPECT_TRUE(sent.contains("PadOpened") && sent.contains("PadClosed"));
    EXPECT_EQ(sent.at("PadPanelClosed").Text("panelType"), "Settings");
    // Closing the pad counts as going from its panel to the main one.
    EXPECT_EQ(sent.at("PadPanelClosed").Text("toPanelType"), "Main");
    EXPECT_EQ(sent.at("PhysicalUIInteraction").Text("screen"), "SettingsPanel");
    EXPECT_EQ(sent.at("PhysicalUIInteraction").Text("component"), "BowTab");
    // The hand reported is the one that poked, not the one that holds the pad.
    EXPECT_EQ(sent.at("PhysicalUIInteraction").Text("hand"), "Right");
}

}  // namespace
}  // namespace orvex
