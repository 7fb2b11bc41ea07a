/*
 * Keeps the device state that a script sets and tallies the vibrations that the game asks for.
 */
#include "engine/input/scripted_headset.h"

#include <algorithm>

namespace engine {

// Trigger and grip are axes, so they go fully in or out; values between are set through
// Controller.
void ScriptedHeadset::Set(ControllerSide side, ControllerButton button, bool held) {
    ControllerState& controller = Controller(side);
    switch (button) {
        case ControllerButton::Trigger: controller.trigger = held ? 1 : 0; break;
        case ControllerButton::Grip: controller.grip = held ? 1 : 0; break;
        case ControllerButton::Stick: controller.stickClick = held; break;
        case ControllerButton::LowerFace: controller.lowerFace = held; break;
        case ControllerButton::UpperFace: controller.upperFace = held; break;
        case ControllerButton::Menu: controller.menu = held; break;
    }
}

void ScriptedHeadset::Vibrate(ControllerSide side, ControllerVibration vibration) {
    // A request without strength, such as one to stop, leaves count and peak as they were.
    if (vibration.amplitude <= 0) return;
    VibrationRecord& record = m_vibrations[side];
    ++record.count;
    record.peakAmplitude = std::max(record.peakAmplitude, vibration.amplitude);
}

}  // namespace engine
