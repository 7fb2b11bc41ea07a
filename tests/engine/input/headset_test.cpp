/*
 * Scripts a headset and posts desktop input, then checks what the engine reports after each frame.
 * The scripted state is the raw input; a step turns it into button edges, poses and events, which
 * the tests read through the headset or the listener. The desktop tests work the same way, with
 * posted events in place of scripted state.
 */
#include "engine/input/headset.h"

#include "engine/input/desktop_input.h"
#include "engine/input/scripted_headset.h"
#include "engine/input/tracked_object.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using enum ControllerSide;
using testing::ElementsAre;

class HeadsetTest : public SceneTest {
protected:
    // The order of these fields matters: the scripted device and the right controller are both
    // obtained through the headset reference above them.
    Headset& headset = Headset::Get();
    ScriptedHeadset& script = headset.Use<ScriptedHeadset>();
    const TrackedController& right = headset.Controller(Right);
};

TEST_F(HeadsetTest, AButtonIsLatchedForOneFrameAndOneHand) {
    using enum ControllerButton;
    for (const ControllerButton button : {Trigger, Grip, Stick, LowerFace, UpperFace, Menu}) {
        const auto state = [&] { return std::array{right.Down(button), right.Held(button), right.Up(button)}; };
        script.Press(Right, button);
        // The press is only scripted so far. The reported state changes with the next step, so
        // that all code in one frame sees the same buttons.
        EXPECT_THAT(state(), ElementsAre(false, false, false));
        Step();
        EXPECT_THAT(state(), ElementsAre(true, true, false));
        EXPECT_FALSE(headset.Controller(Left).AnyHeld());
        Step();
        EXPECT_THAT(state(), ElementsAre(false, true, false));
        script.Release(Right, button);
        Step();
        EXPECT_THAT(state(), ElementsAre(false, false, true));
        // One more frame lets the release edge pass before the next button is tried.
        Step();
    }
}

TEST_F(HeadsetTest, ATriggerRestingAtTheThresholdDoesNotChatter) {
    int presses = 0;
    // The press at 0.51 outlasts the dip to 0.49, so the second 0.51 is no new press. Only 0.1
    // lets go, and 0.6 then counts as the second press.
    for (const float value : {0.49f, 0.51f, 0.49f, 0.51f, 0.1f, 0.6f}) {
        script.Controller(Right).trigger = value;
        Step();
        presses += right.Down(ControllerButton::Trigger);
    }
    EXPECT_EQ(presses, 2);
}

TEST_F(HeadsetTest, ALostControllerLetsGoAndKeepsItsPose) {
    std::vector<TrackedDevice> lost;
    headset.OnDeviceConnected.Subscribe(&listener, [] {});
    headset.OnDeviceDisconnected.Subscribe(&listener, [&](TrackedDevice device) { lost.push_back(device); });
    script.Controller(Right) = {.pose = {{1, 2, 3}}, .grip = 1};
    Step();
    // The grip still reads 1 and the pose is back at its default, yet the loss of the connection
    // alone must release the button and leave the last pose in place.
    script.Controller(Right) = {.connected = false, .grip = 1};
    Step();
    EXPECT_TRUE(right.Up(ControllerButton::Grip));
    EXPECT_EQ(right.Pose().position, Vec3(1, 2, 3));
    ASSERT_EQ(lost.size(), 1U);
    EXPECT_EQ(lost[0].role, TrackedDevice::Role::RightHand);
    EXPECT_FALSE(lost[0].IsValid());
}

TEST_F(HeadsetTest, ATrackedObjectTakesTheHeadsPoseInTheFrameThatMadeIt) {
    // A rig made after the frame's hooks, say by the network, is where the player stands before its first frame.
    script.Head() = {{1.4f, 1.6f, 0.3f}, FromEuler(0, 90, 0)};
    Step();
    // No step follows the spawn, so the pose has to be applied while the object is being made.
    const Object& head = Spawn(R"({ "components": [{ "type": "TrackedObject" }] })");
    EXPECT_EQ(head.LocalPosition(), Vec3(1.4f, 1.6f, 0.3f));
    EXPECT_NEAR(ToEuler(head.LocalRotation()).y, 90, 1e-3);
}

TEST_F(HeadsetTest, ALateListenerStillHearsTheFirstMounting) {
    // The headset has been worn for five frames before anyone subscribes, and "on" must still
    // reach the late listener, once.
    Step(5);
    std::vector<std::string> heard;
    headset.OnMounted.Subscribe(&listener, [&] { heard.push_back("on"); });
    headset.OnUnmounted.Subscribe(&listener, [&] { heard.push_back("off"); });
    headset.OnInputFocusLost.Subscribe(&listener, [&] { heard.push_back("unfocused"); });
    Step(2);
    script.Device().mounted = false;
    Step(2);
    script.Device().focused = false;
    script.Device().suspended = true;
    Step(2);
    // Each change is announced once although two frames follow it. The pause checked below comes
    // from the suspended device.
    EXPECT_THAT(heard, ElementsAre("on", "off", "unfocused"));
    EXPECT_TRUE(Runtime::IsPaused());
}

TEST_F(HeadsetTest, AVibrationReachesItsHandClamped) {
    headset.Vibrate(Left, 0.5f, 3);
    // A vibration of no strength stops the one before it and is not counted as another, so the
    // count stays at 1. The strength of 3 above arrives as 1.
    headset.Vibrate(Left, 0, 0);
    EXPECT_EQ(script.Vibrations(Left).count, 1);
    EXPECT_EQ(script.Vibrations(Left).peakAmplitude, 1);
    EXPECT_EQ(script.Vibrations(Right).count, 0);
    EXPECT_EQ(headset.Controller(Left).Vibration().amplitude, 0);
}

using DesktopInputTest = SceneTest;

TEST_F(DesktopInputTest, KeysDriveNamedAxesUntilTheFocusIsLost) {
    DesktopInput& input = DesktopInput::Get();
    input.PostKey(Key::A, true);
    Step();
    EXPECT_TRUE(input.ButtonDown("Horizontal"));
    EXPECT_FALSE(input.ButtonDown("Submit"));
    EXPECT_EQ(input.RawAxis("Horizontal"), -1);
    // The smoothed axis moves towards the raw value at 3 units a second, so the first frame covers
    // 3 times the frame time. Half a second more would add 1.5, but the value stops at -1.
    EXPECT_NEAR(input.Axis("Horizontal"), -3 * kFrameTime, 1e-5f);
    StepSeconds(0.5f);
    EXPECT_EQ(input.Axis("Horizontal"), -1);
    // No key-up event is posted for A. Losing the focus must release it, or the axis would stay at
    // -1.
    input.Post({.kind = WindowEvent::Kind::FocusLost});
    Step();
    EXPECT_TRUE(input.Keys().Up(Key::A));
    EXPECT_EQ(input.RawAxis("Horizontal"), 0);
}

TEST_F(DesktopInputTest, ALockedCursorReportsOnlyMotion) {
    DesktopInput& input = DesktopInput::Get();
    const Vec2 before = input.MousePosition();
    input.SetCursorLocked(true);
    // While the cursor is locked the position {5, 5} is ignored and the motion is scaled by a
    // tenth: 20 gives 2 and -10 gives -1.
    input.Post({.kind = WindowEvent::Kind::MouseMoved, .position = {5, 5}, .delta = {20, -10}});
    Step();
    EXPECT_EQ(input.MousePosition(), before);
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 2);
    EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), -1);
    // Motion belongs to the frame it came in, so a frame without any reads 0.
    Step();
    EXPECT_EQ(input.Axis("Mouse X"), 0);
}

}  // namespace
}  // namespace engine
