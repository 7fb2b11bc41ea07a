/*
 * Tests how separate kinds of tutorial step decide that they are done: movement, stepping back,
 * entering an area, an unlock and a wait, and also the slider that runs a list of calls. The step
 * under test is "a", and reaching "b" means that it was completed. Several tests start a step
 * twice or more, because a condition that already holds at the start may be treated differently
 * from one that comes true later.
 */
#include "core/unlockables/unlockable.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/rect_transform.h"
#include "platform/application_state_manager.h"
#include "support/game/pad_test.h"
#include "tutorial/tutorial_test.h"
#include "world/areas/area_manager.h"

namespace orvex {
namespace {

SettingsPlayerDataObject& Settings() { return PlayerDataManager::Instance().Get<SettingsPlayerDataObject>(); }

/// The tutorial on a floor that can be walked and teleported on, with the rig in the middle.
class LocomotionStepTest : public TutorialTest {
public:
    LocomotionStepTest() {
        // Floor, movement mode and a few frames come first, so that the tests start with
        // locomotion ready.
        StandOnWalkableFloor({0, 1.7F, 0});
        Settings().SetLocomotionMode(LocomotionMode::Blink);
        Step(4);
    }

    // The stick keeps its position after the call, so a release needs another push with {0, 0}.
    void Push(HandSide side, Vec2 stick, int frames = 6) {
        Controller(side).stick = stick;
        Step(frames);
    }
};

TEST_F(LocomotionStepTest, AMovementStepIsDoneByATeleportOrAlreadyByTheAim) {
    for (const bool onRelease : {true, false}) {
        Forget();
        // The pass before teleported the rig forward, so it has to return to the middle for the
        // distance check to mean anything.
        Rig().TeleportImmediately(kZero, Quat());
        // fmt writes a bool as true or false, which is valid JSON as it stands.
        RunTutorial(fmt::format(R"("TutorialStepInputMovement": {{ "m_completeOnInputRelease": {} }})", onRelease));
        Push(kLeftHand, {0, 1});
        // The stick is still held here: only the step that does not wait for the release may be
        // done.
        EXPECT_EQ(StepNow(), onRelease ? "a" : "b") << onRelease;
        // Letting go performs the teleport, and 60 frames leave time for it to finish in both
        // cases.
        Push(kLeftHand, {0, 0}, 60);
        EXPECT_GT(Rig().m_feet->Position().z, 2) << onRelease;
        EXPECT_EQ(StepNow(), "b") << onRelease;
    }
}

TEST_F(LocomotionStepTest, AStepBackStepIsDoneByAStepBackAndNotByATurn) {
    RunTutorial(R"("TutorialStepInputStepBack": {})");
    // Sideways on the same stick is a turn, which must leave the step open.
    Push(kRightHand, {0.85F, 0});
    Push(kRightHand, {0, 0});
    EXPECT_EQ(StepNow(), "a");
    Push(kRightHand, {0, -1}, 30);
    // One step back is half a metre, even though the stick is held for 30 frames.
    EXPECT_NEAR(Distance(Rig().m_feet->Position(), kZero), 0.5F, 0.02F);
    EXPECT_EQ(StepNow(), "b");
}

TEST_F(TutorialTest, AnAreaStepIsDoneOnlyInItsOwnArea) {
    Spawn(R"({ "from": "@templates/systems/areas" })");
    // The two areas stand 8 apart, so a teleport to x = 0 or x = 8 lands in just one of them.
    for (const auto& [area, x] : {std::pair{"Dojo", 0}, {"Zen", 8}}) {
        Spawn(fmt::format(R"({{ "from": "@templates/areas/area", "position": [{}, 0, 0],
            "Volume:AreaTriggerCollider": {{ "m_areaType": "{}" }} }})",
                          x, area));
    }
    const auto goTo = [this](float x) {
        Rig().TeleportImmediately({x, 0, 0}, Quat());
        Step(4);
        return StepNow();
    };
    // The rig starts well away from both areas, so the step cannot be met before the first move.
    Rig().TeleportImmediately({-20, 0, 0}, Quat());
    RunTutorial(R"("TutorialStepAreaEntered": { "m_areaEntered": "Zen" })");
    EXPECT_EQ(goTo(0), "a");
    // Confirms that an area really was entered, so "a" above is not merely a missed trigger.
    EXPECT_EQ(AreaManager::Instance->CurrentArea(), AreaType::Dojo);
    EXPECT_EQ(goTo(8), "b");
}

TEST_F(TutorialTest, AnUnlockStepWaitsForWhatItsConditionNames) {
    Unlockable& chaos = *Content::Load<Unlockable>("progression/grounds#chaos");
    // Restarts the tutorial and tells whether the step passes on what is already true, while
    // isDone below keeps the running step and tells whether a later change ended it.
    const auto startsDone = [this](std::string_view condition) {
        Forget();
        RunTutorial(fmt::format(R"("TutorialStepUnlockable": {{ "m_unlockable": "@progression/grounds#chaos"{} }})",
                                condition));
        Step(2);
        return StepNow() == "b";
    };
    const auto isDone = [this] {
        Step(2);
        return StepNow() == "b";
    };
    // The leading comma matters, as this text is pasted right after the first field of the step.
    constexpr std::string_view kWhenUnlocked = R"(, "m_completeCondition": "WaitForUnlockableToBeUnlocked")";
    ASSERT_FALSE(chaos.IsUnlocked());

    EXPECT_TRUE(startsDone(R"(, "m_completeCondition": "None")"));
    EXPECT_FALSE(startsDone(kWhenUnlocked));
    chaos.Unlock();
    EXPECT_TRUE(isDone());
    // The unlock outlasts the restart, so a new step finds its condition met already.
    EXPECT_TRUE(startsDone(kWhenUnlocked));

    // Without a condition the step waits for a flag and not for the unlock, which is already
    // there.
    EXPECT_FALSE(startsDone(""));
    chaos.SetUnlockSeen(SeenType::Grabbed);
    EXPECT_TRUE(isDone()) << "any new flag ends the wait";
    EXPECT_FALSE(startsDone("")) << "but only the seen flag counts at the start";
    chaos.SetUnlockSeen(SeenType::Seen);
    EXPECT_TRUE(isDone());
    EXPECT_TRUE(startsDone(""));
}

TEST_F(TutorialTest, AWaitCountsScaledTimeAndNotTheTimeOfAPause) {
    using State = Platform::ApplicationStateManagerBase;
    ASSERT_FALSE(State::IsPaused());
    RunTutorial(R"("TutorialStepWaitTime": { "m_waitTime": 1 })");
    Time::SetScale(0.5F);
    // At half speed this adds about 0.6 to the wait of 1.
    StepSeconds(1.2F);
    // The clock of a networked game runs on through a pause.
    const Platform::FakeSession session;
    headset->Device().mounted = false;
    Step();
    ASSERT_TRUE(State::IsPaused());
    ASSERT_EQ(Time::Scale(), 0.5F);
    // If the pause counted, these 3 seconds would add 1.5 and end the wait. The scale is still
    // 0.5, so the step cannot rely on it to notice the pause.
    StepSeconds(3);
    headset->Device().mounted = true;
    Step();
    ASSERT_FALSE(State::IsPaused());
    // Adds about 0.35, which makes 0.95 and is just short; the last 0.2 seconds bring it to about
    // 1.05.
    StepSeconds(0.7F);
    EXPECT_EQ(StepNow(), "a");
    StepSeconds(0.2F);
    EXPECT_EQ(StepNow(), "b");
}

using TutorialSliderTest = PadTest;

TEST_F(TutorialSliderTest, ItRunsItsListForEveryChangeNearItsEnd) {
    Show(PanelType::Settings);
    Object& music = Control("Music");
    // Makes room for the practice row, which is put under the same parent.
    music.SetActive(false);
    const Object& row = Spawn(R"({ "from": "@templates/pad/widgets/slider_setting", "name": "Practice",
        "position": [0, 106, 0], "children": [{ "name": "Reached", "active": false }],
        "Control:TutorialSlider": { "replaces": "PadUISlider",
          "m_onSliderMaxValue": [{ "target": "Reached", "call": "SetActive", "with": [true] }] } })",
                              music.Parent());
    Step();
    Slider& slider = *row.GetComponentInChildren<Slider>();
    Object& reached = *row.FindDescendant("Reached");
    const std::array<Vec3, 4> track = row.FindDescendant("Track")->GetComponent<RectTransform>()->WorldCorners();
    // Turns a change of value into a distance along the track: from 0.5 to 0.9 the finger moves
    // 0.4 of its length. The start is read from the slider, so an error in one drag does not add
    // to the next.
    const auto dragTo = [&](float value) {
        Drag(Control("Practice/Control"), {(value - slider.Value()) * Distance(track[1], track[2]), 0});
    };

    // From the middle of the slider, as far as the finger stays on it.
    for (const float value : {0.5F, 0.9F}) dragTo(value);
    EXPECT_NEAR(slider.Value(), 0.9F, 0.02F);
    // A value of about 0.9 is not yet near enough to the end to run the list.
    EXPECT_FALSE(reached.IsActive());
    // Dragging past the end is held at exactly 1.
    dragTo(1.05F);
    EXPECT_EQ(slider.Value(), 1);
    EXPECT_TRUE(reached.IsActive());

    // Switched off by hand, so that finding it active again proves another run. The list runs at
    // 0.96 too, even though the value is coming down from 1.
    reached.SetActive(false);
    slider.SetValue(0.96F);
    EXPECT_TRUE(reached.IsActive());
    reached.SetActive(false);
    slider.SetValue(0.5F);
    EXPECT_FALSE(reached.IsActive());
}

}  // namespace
}  // namespace orvex
