#pragma once

#include "core/prelude.h"
#include "engine/scene/event.h"
#include "player/input/logical_button.h"

namespace orvex {

class ControllerInputBase;

/// Tells a short press of one button from a long one. Both are reported on release. A press lasts from the frame in
/// which the button is seen down to the one in which it is seen up: each frame counts as long as the controller's clock
/// says it took, which the frames' time may cut short on a slow machine, but no more than `kLongestFrameCounted`.
class ButtonPress {
public:
    /// Seconds. The longest frame of a slow machine; a longer one is a stall, of which a press counts this much.
    static constexpr float kLongestFrameCounted = 0.25f;

    explicit ButtonPress(LogicalButton button) : m_button(button) {}

    /// Whether a press is in progress.
    bool Active() const { return m_active; }
    void Update(ControllerInputBase& input);

    /// While nobody listens to it, every press is a short one.
    Event<> OnLongPress;
    Event<> OnShortPress;

    bool m_inputEnabled = true;  ///< Switching it off drops the press in progress.
    float m_longPressTime = 1;   ///< Seconds of real time, as the controller's clock tells it.
    bool m_longPressVibrationEnabled = true;

private:
    void Begin(ControllerInputBase& input);
    void End(ControllerInputBase& input);

    LogicalButton m_button;
    double m_readAt = 0;      ///< On the controller's clock, when the press was last timed.
    float m_currentTime = 0;  ///< How long the press has been held.
    bool m_active = false;
};

}  // namespace orvex
