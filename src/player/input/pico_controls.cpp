/*
 * Builds the table of input actions for both controllers. One list describes a hand's actions and
 * is added once per side, with the side's name as suffix and a set of keys standing in for the
 * stick.
 */
#include "player/input/pico_controls.h"

namespace orvex {
namespace {

using enum InputAction::Kind;
using enum InputInteraction;

constexpr const char* kMap = "General";
constexpr const char* kScheme = "Pico";

/// Each hand has one, named with "Left" or "Right" at the end.
struct HandAction {
    // Without the side: "TriggerPress" is registered as "TriggerPressLeft" and
    // "TriggerPressRight", the names a lookup needs.
    const char* name;
    InputAction::Kind kind;
    const char* control;
    InputInteraction interaction = Press;
};

// One control may feed two actions: "primaryButton" gives "Settings" as a tap and "SettingsAxis"
// as a value.
constexpr HandAction kHandActions[] = {
    {"TriggerPress", Button, "triggerPressed", Hold},
    {"GripPress", Button, "gripPressed", Hold},
    {"Position", InputAction::Kind::Value, "devicePosition"},
    {"Rotation", InputAction::Kind::Value, "deviceRotation"},
    {"Settings", Button, "primaryButton", Tap},
    {"Secondary", Button, "secondaryButton", Tap},
    {"ThumbstickPress", Button, "thumbstickClicked", Tap},
    {"ThumbstickAxis", InputAction::Kind::Value, "thumbstick"},
    {"TriggerAxis", InputAction::Kind::Value, "trigger"},
    {"GripAxis", InputAction::Kind::Value, "grip"},
    {"SettingsAxis", InputAction::Kind::Value, "primaryButton"},
    {"ThumbstickPressAxis", InputAction::Kind::Value, "thumbstickTouched"},
    {"TrackingState", InputAction::Kind::Value, "trackingState"},
};

void AddHandActions(ActionTable& table, const char* side, InputDevice device, const InputBinding& stickKeys) {
    for (const HandAction& action : kHandActions) {
        std::vector<InputBinding> bindings{{device, action.control, action.interaction, kScheme}};
        // The whole name must match, so only "ThumbstickAxis" gets the keys; the clicked and
        // touched controls do not.
        if (bindings.front().control == "thumbstick") bindings.push_back(stickKeys);
        table.Add(kMap, std::string(action.name) + side, action.kind, std::move(bindings));
    }
}

}  // namespace

PicoControls::PicoControls() : ActionTable("PicoControls") {
    AddScheme({kScheme, {InputDevice::LeftController, InputDevice::RightController}});
    // The keys go up, down, left, right, in the same order as the arrows below.
    AddHandActions(*this, "Left", InputDevice::LeftController,
                   {InputDevice::Keyboard, "WASD", Press, kScheme, {Key::W, Key::S, Key::A, Key::D}});
    AddHandActions(
        *this, "Right", InputDevice::RightController,
        {InputDevice::Keyboard, "Arrows", Press, "", {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow}});
}

DESCRIBE_TYPE(PicoActionBasedController) {}

}  // namespace orvex
