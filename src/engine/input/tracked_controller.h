#pragma once

#include "engine/input/button_latch.h"
#include "engine/input/headset_state.h"

namespace engine {

enum class ControllerButton { Trigger, Grip, Stick, LowerFace, UpperFace, Menu };
enum class ControllerTouch { LowerFace, UpperFace, Stick, ThumbRest };

/// One hand's controller, the same throughout a frame. A disconnected one holds nothing and keeps its last pose.
class TrackedController {
public:
    bool IsConnected() const { return m_state.connected; }
    const TrackedPose& Pose() const { return m_state.pose; }
    /// Where it points, within `Pose()`: rays start there and run along its forward.
    const TrackedPose& Aim() const { return m_state.aim; }

    bool Held(ControllerButton button) const { return m_buttons.Held(button); }
    bool Down(ControllerButton button) const { return m_buttons.Down(button); }
    bool Up(ControllerButton button) const { return m_buttons.Up(button); }
    bool AnyHeld() const { return m_buttons.AnyHeld(); }
    /// A control that is pressed or pushed is touched too, whether or not the device can sense it.
    bool Touches(ControllerTouch control) const;

    float Trigger() const { return m_state.trigger; }
    float Grip() const { return m_state.grip; }
    Vec2 Stick() const { return m_state.stick; }

    /// What it was last told to do.
    ControllerVibration Vibration() const { return m_vibration; }

private:
    friend class Headset;

    void Latch(const ControllerState& state);
    void LatchAxis(ControllerButton button, float value);

    ControllerState m_state{.connected = false};
    ButtonLatch<ControllerButton, 6> m_buttons;
    ControllerVibration m_vibration;
};

}  // namespace engine
