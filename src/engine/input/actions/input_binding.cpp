/*
 * Reads a binding's control into an InputValue. Keyboard bindings combine four keys into a stick
 * direction, and the others look up a tracked controller and match the control by its exact name.
 * Magnitude reduces any value to one number, so that actions can compare different controls.
 */
#include "engine/input/actions/input_binding.h"

#include "engine/input/desktop_input.h"
#include "engine/input/headset.h"

namespace engine {
namespace {

constexpr int kPositionAndRotationTracked = 3;

// Every device but the left controller yields the right one, so callers must rule out the keyboard
// first.
const TrackedController& ControllerOf(InputDevice device) {
    return Headset::Get().Controller(device == InputDevice::LeftController ? ControllerSide::Left
                                                                           : ControllerSide::Right);
}

InputValue Number(float value) { return {.vector = {value, 0, 0}}; }

InputValue ReadKeys(const InputBinding::StickKeys& keys) {
    const DesktopInput::Keyboard& keyboard = DesktopInput::Get().Keys();
    // Opposite keys cancel out. Up and right give (1, 1), which normalizing shortens to about
    // (0.71, 0.71), so a diagonal is no stronger than a single key.
    const Vec3 direction(keyboard.Held(keys.right) - keyboard.Held(keys.left),
                         keyboard.Held(keys.up) - keyboard.Held(keys.down), 0);
    return {.vector = Normalized(direction)};
}

}  // namespace

bool IsConnected(InputDevice device) { return device == InputDevice::Keyboard || ControllerOf(device).IsConnected(); }

float InputValue::Magnitude() const {
    // For a unit quaternion, the length of x, y and z is the sine of half the angle: 0 for no
    // turn, 1 for 180 degrees.
    return glm::length(vector) + glm::length(Vec3(rotation.x, rotation.y, rotation.z));
}

std::optional<InputValue> InputBinding::Read() const {
    if (device == InputDevice::Keyboard) return ReadKeys(keys);
    const TrackedController& controller = ControllerOf(device);
    if (control == "devicePosition") return InputValue{.vector = controller.Pose().position};
    if (control == "deviceRotation") return InputValue{.rotation = controller.Pose().rotation};
    // Position and rotation count as tracked together, so this reads 3 or 0.
    if (control == "trackingState") return Number(controller.IsConnected() ? kPositionAndRotationTracked : 0);
    if (control == "trigger") return Number(controller.Trigger());
    if (control == "triggerPressed") return Number(controller.Held(ControllerButton::Trigger));
    if (control == "grip") return Number(controller.Grip());
    if (control == "gripPressed") return Number(controller.Held(ControllerButton::Grip));
    if (control == "thumbstick") return InputValue{.vector = Vec3(controller.Stick(), 0)};
    if (control == "thumbstickClicked") return Number(controller.Held(ControllerButton::Stick));
    if (control == "thumbstickTouched") return Number(controller.Touches(ControllerTouch::Stick));
    if (control == "primaryButton") return Number(controller.Held(ControllerButton::LowerFace));
    if (control == "secondaryButton") return Number(controller.Held(ControllerButton::UpperFace));
    // Only an unknown name gets here. Connection is not checked, so actions can be bound before
    // their controller connects.
    return std::nullopt;
}

}  // namespace engine
