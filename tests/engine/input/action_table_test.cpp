/*
 * Feeds a scripted right controller and posted key events into an action table, and checks which
 * events and values its actions give. A test sets the device state, then steps frames, and the
 * table reads its bindings during those steps. The actions append letters to one shared string, so
 * the order of events can be compared as text.
 */
#include "engine/input/actions/action_table.h"

#include "engine/input/desktop_input.h"
#include "engine/input/headset.h"
#include "engine/input/scripted_headset.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using enum InputDevice;

class ActionTableTest : public SceneTest {
protected:
    /// Notes its events in `heard` as s, p and c.
    InputAction& Add(InputAction::Kind kind, std::vector<InputBinding> bindings) {
        InputAction& action = table.Add("General", "Act", kind, std::move(bindings));
        action.OnStarted.Subscribe(&listener, [this] { heard += 's'; });
        action.OnPerformed.Subscribe(&listener, [this] { heard += 'p'; });
        action.OnCanceled.Subscribe(&listener, [this] { heard += 'c'; });
        return action;
    }

    // The bar parts what is heard while the trigger is down from what its release brings. "s|c"
    // thus means started during the pull and cancelled on letting go.
    std::string PullTrigger(float seconds) {
        heard.clear();
        right.trigger = 1;
        StepSeconds(seconds);
        heard += '|';
        right.trigger = 0;
        Step(2);
        return heard;
    }

    // This refers to the scripted headset's own state, so what a test writes here is what the next
    // frame reads.
    ControllerState& right = Headset::Get().Use<ScriptedHeadset>().Controller(ControllerSide::Right);
    ActionTable table{"Controls"};
    std::string heard;
};

TEST_F(ActionTableTest, AHoldIsPerformedWhileItLasts) {
    Add(InputAction::Kind::Button, {{RightController, "triggerPressed", InputInteraction::Hold}});
    table.Enable();
    // A pull of 0.3 seconds is too short for a hold and ends in a cancel, while 0.5 seconds is
    // long enough to perform it.
    EXPECT_EQ(PullTrigger(0.3f), "s|c");
    EXPECT_EQ(PullTrigger(0.5f), "sp|c");
}

TEST_F(ActionTableTest, ATapIsPerformedOnAQuickRelease) {
    Add(InputAction::Kind::Button, {{RightController, "triggerPressed", InputInteraction::Tap}});
    table.Enable();
    EXPECT_EQ(PullTrigger(0.1f), "s|p");
    // After 0.3 seconds the tap is given up with the trigger still down, so the release adds
    // nothing after the bar.
    EXPECT_EQ(PullTrigger(0.3f), "sc|");
}

TEST_F(ActionTableTest, OnlyValueActionsTakeUpAnEarlierPress) {
    right.trigger = 1;
    Step();
    Add(InputAction::Kind::Button, {{RightController, "triggerPressed"}});
    table.Enable();
    Step();
    EXPECT_EQ(heard, "");
    // This action joins a table that is already enabled and finds the trigger at 1, so it starts
    // and performs without a new press. Disabling the table then cancels it.
    Add(InputAction::Kind::Value, {{RightController, "trigger"}});
    Step(2);
    table.Disable();
    EXPECT_EQ(heard, "spc");
}

TEST_F(ActionTableTest, TheFurthestBindingThatTheFilterAcceptsWins) {
    Add(InputAction::Kind::Value, {{.device = RightController, .control = "thumbstick", .scheme = "Hands"},
                                   {.device = Keyboard, .control = "WASD", .keys = {Key::W, Key::S, Key::A, Key::D}}});
    table.Enable();
    right.stick = {0.5f, 0};
    DesktopInput::Get().PostKey(Key::W, true);
    Step();
    // W gives a vector of length 1 and the stick one of 0.5, so the keyboard wins.
    EXPECT_EQ(table.FindAction("General/Act")->Value().vector, Vec3(0, 1, 0));
    // The keyboard binding names no scheme, so this filter drops it and the weaker stick is read.
    table.Filter.scheme = "Hands";
    Step();
    EXPECT_EQ(table.FindAction("Act")->Value().vector, Vec3(0.5f, 0, 0));
    EXPECT_THROW(Add(InputAction::Kind::Value, {{RightController, "pedal"}}), std::invalid_argument);
}

TEST_F(ActionTableTest, TheControllerComponentFollowsItsHand) {
    Object& hand = Spawn(R"({ "ActionBasedController": {} })");
    right.pose.position = {1, 2, 3};
    Step();
    EXPECT_EQ(hand.LocalPosition(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace engine
