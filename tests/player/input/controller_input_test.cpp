/*
 * Checks what a hand makes of its controller's raw state: a smoothed pose, short and long presses,
 * vibrations with an end, and the named actions of a second controller family. A test writes the
 * scripted controller's fields or calls Press and Release, lets frames pass, and then reads the
 * hand, the vibration or what its listeners wrote down. Buttons and poses stay as they were set
 * until a test changes them.
 */
#include "player/input/pico_controls.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

using enum ControllerButton;

class ControllerInputTest : public RigTest {
protected:
    static ControllerInputBase& Right() { return *Rig().RightHandInput(); }
};

TEST_F(ControllerInputTest, ThePoseIsSmoothedOverFourSamplesAndFreezesWhenDisconnected) {
    const Object& hand = HandOn(kRightHand).Owner();
    PlaceHand(kRightHand, kZero);
    SetHandPose(kRightHand, {1, 0, 0});
    // A quarter for each sample at the new place, and then two fifths of the rest.
    for (const float expected : {0.55F, 0.7F, 0.85F, 1.0F}) {
        // In the first pass one sample of four is new, a mean of 0.25; two fifths of the other
        // 0.75 add 0.3, which makes 0.55. The second gives 0.5 + 0.2 = 0.7.
        Step();
        EXPECT_NEAR(hand.Position().x, expected, 1e-4F);
    }

    Controller(kRightHand).connected = false;
    PlaceHand(kRightHand, kZero);
    EXPECT_NEAR(hand.Position().x, 1, 1e-4F);
}

TEST_F(ControllerInputTest, TheSettingsButtonTellsShortPressesFromLongOnes) {
    std::string heard;
    for (const HandSide side : {kLeftHand, kRightHand}) {
        ButtonPress& detector = HandOn(side).Controller()->ButtonSettings;
        detector.OnShortPress.Subscribe(&listener, [&heard] { heard += "short "; });
        detector.OnLongPress.Subscribe(&listener, [&heard] { heard += "long "; });
    }
    // Gives a copy of what was reported for one hold. Both hands' detectors write to the same
    // text, so it is emptied first.
    const auto hold = [&](HandSide side, ControllerButton button, float seconds) {
        heard.clear();
        Press(side, button);
        StepSeconds(seconds);
        Release(side, button);
        Step(2);
        EXPECT_EQ(Vibration(side), 0);
        return heard;
    };

    EXPECT_EQ(hold(kRightHand, UpperFace, 0.3F), "short ");
    EXPECT_EQ(hold(kLeftHand, Menu, 1.05F), "long ");
    EXPECT_EQ(hold(kRightHand, Menu, 0.3F), "");

    // With nobody listening for long presses, even a hold of 3 s counts as a short one.
    Right().ButtonSettings.OnLongPress.Clear();
    EXPECT_EQ(hold(kRightHand, UpperFace, 3), "short ");

    heard.clear();
    Press(kLeftHand, UpperFace);
    StepSeconds(0.5F);
    EXPECT_GT(Vibration(kLeftHand), 0);
    // Locking locomotion in mid-press drops that press: the vibration ends, and the release below
    // is not reported as a short press.
    Rig().LocomotionBlock.Lock(&listener);
    Step(2);
    EXPECT_EQ(Vibration(kLeftHand), 0);
    Release(kLeftHand, UpperFace);
    EXPECT_EQ(heard, "");
}

TEST_F(ControllerInputTest, AHoldCountsSlowFramesWholeThoughTheGameCountsThemLessButAStallOnlyInPart) {
    std::string heard;
    ButtonPress& detector = HandOn(kLeftHand).Controller()->ButtonSettings;
    detector.OnShortPress.Subscribe(&listener, [&heard] { heard += "short "; });
    detector.OnLongPress.Subscribe(&listener, [&heard] { heard += "long "; });
    // Each frame counts 0.1 s, as the game caps it after a stall, while the controller's clock runs on by `real`.
    const auto hold = [&](int frames, double real) {
        heard.clear();
        Press(kLeftHand, Menu);
        // This takes one step more than `frames`, and the last one sees the button up. So hold(8,
        // 0.2) spans 8 x 0.2 = 1.6 s from seen down to seen up.
        for (int frame = 0; frame <= frames; ++frame) {
            if (frame == frames) Release(kLeftHand, Menu);
            headset->Device().time += real - 0.1;
            Step(1, 0.1F);
        }
        return heard;
    };

    EXPECT_EQ(hold(8, 0.2), "long ");   // 1.6 s held, 0.8 s counted
    EXPECT_EQ(hold(3, 0.3), "short ");  // 0.9 s
    // Seen down before a stall of 3 s (a load, a hidden window) and up after it: it was let go somewhere in it.
    EXPECT_EQ(hold(1, 3), "short ");
    EXPECT_EQ(hold(2, 3), "short ");
    EXPECT_EQ(hold(4, 3), "long ");  // seen held at five frames' starts: 3 s and more
}

TEST_F(ControllerInputTest, ACurveIsHeldOffByAPauseAndGoesOnAfterIt) {
    Right().Vibrate(VibrationSettingsCurve::Burst(0.4F, 0.8F, 1));
    EXPECT_FLOAT_EQ(Vibration(kRightHand), 0.8F);

    // The burst keeps its remaining time while focus is away: 72 silent frames pass, and it is
    // still above 0.5 three frames after focus returns.
    headset->Device().focused = false;
    Step(72);
    EXPECT_EQ(Vibration(kRightHand), 0);

    headset->Device().focused = true;
    Step(3);
    EXPECT_GT(Vibration(kRightHand), 0.5F);
    StepSeconds(0.4F);
    EXPECT_EQ(Vibration(kRightHand), 0);
}

TEST_F(ControllerInputTest, ASimpleVibrationLastsItsDurationOrUntilTheTimeOut) {
    // A duration of 0 sets no end, so the time-out of 2 s applies. The strength is read 0.05 s
    // before and after the end, at 0.15 and 0.25 s for the first case.
    for (const auto& [duration, lasts] : {std::pair{0.2F, 0.2F}, {0.0F, 2.0F}}) {
        Right().Vibrate(VibrationSettingsSimple{1, 0.5F, duration});
        StepSeconds(lasts - 0.05F);
        EXPECT_EQ(Vibration(kRightHand), 0.5F);
        StepSeconds(0.1F);
        EXPECT_EQ(Vibration(kRightHand), 0);
    }
}

TEST_F(ControllerInputTest, TheSecondFamilysActionsFollowEachHand) {
    PicoControls controls;
    controls.Enable();
    Controller(kLeftHand).stick = {0.5F, -1};
    Press(kRightHand, LowerFace);
    Release(kRightHand, LowerFace);

    EXPECT_TRUE(controls.FindAction("General/SettingsRight")->WasPerformedThisFrame());
    EXPECT_FALSE(controls.FindAction("SettingsLeft")->WasPerformedThisFrame());
    EXPECT_EQ(controls.FindAction("ThumbstickAxisLeft")->Value().vector, Vec3(0.5F, -1, 0));
    EXPECT_EQ(controls.FindBinding(InputDevice::Keyboard, "Arrows").first->Name(), "ThumbstickAxisRight");
}

TEST_F(ControllerInputTest, TheSecondFamilysControllerComponentFollowsItsHandWhileItIsTracked) {
    const Object& controller = Spawn(R"({ "PicoActionBasedController": { "m_device": "LeftController" } })");
    Controller(kLeftHand).pose = {{-0.2F, 1.1F, 0.4F}, AngleAxis(30, kUp)};
    Controller(kRightHand).pose = {{0.3F, 1, 0.2F}, {}};
    Step();
    EXPECT_EQ(controller.LocalPosition(), Vec3(-0.2F, 1.1F, 0.4F));
    EXPECT_NEAR(controller.LocalEuler().y, 30, 1e-3F);

    // The pose changes together with the loss of tracking, and the component must keep the last
    // tracked place instead of jumping to zero.
    Controller(kLeftHand).connected = false;
    Controller(kLeftHand).pose.position = kZero;
    Step(2);
    EXPECT_EQ(controller.LocalPosition(), Vec3(-0.2F, 1.1F, 0.4F));
}

}  // namespace
}  // namespace orvex
