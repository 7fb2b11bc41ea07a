#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/headset_state.h"
#include "engine/input/keys.h"

namespace engine {

enum class InputDevice { LeftController, RightController, Keyboard };

bool IsConnected(InputDevice device);

/// What a control reads: a number in x, a stick in x and y, a position, or a rotation.
struct InputValue {
    Vec3 vector{0};
    Quat rotation;

    /// How far it is from rest.
    float Magnitude() const;
    bool operator==(const InputValue&) const = default;
};

/// When a press performs its action.
enum class InputInteraction {
    Press,  ///< At once.
    Hold,   ///< When it has lasted 0.4 s.
    Tap,    ///< On its release, if that comes within 0.2 s.
};

/// Ties an action to a control of a controller, or to four keys that stand for a stick.
struct InputBinding {
    struct StickKeys {
        Key up = Key::None;
        Key down = Key::None;
        Key left = Key::None;
        Key right = Key::None;
    };

    InputDevice device = InputDevice::RightController;
    /// "trigger", "triggerPressed", "grip", "gripPressed", "thumbstick", "thumbstickClicked", "thumbstickTouched",
    /// "primaryButton", "secondaryButton", "devicePosition", "deviceRotation" or "trackingState" (bit 0 for the
    /// position, bit 1 for the rotation). On the keyboard: any name for the four keys.
    std::string control;
    InputInteraction interaction = InputInteraction::Press;
    std::string scheme;  ///< Empty: in none.
    StickKeys keys;

    /// Nothing for a control that the device does not have.
    std::optional<InputValue> Read() const;
};

}  // namespace engine
