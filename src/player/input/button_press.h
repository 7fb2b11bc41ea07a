#pragma once

#include "core/prelude.h"
#include "engine/scene/event.h"
#include "player/input/logical_button.h"

namespace orvex {

class ControllerInputBase;

/// Tells a short press of one button from a long one. Both are reported on release.
class ButtonPress {
public:
    explicit ButtonPress(LogicalButton button) : m_button(button) {}

    /// Whether a press is in progress.
    bool Active() const { return m_active; }
    void Update(ControllerInputBase& input);

    /// While nobody listens to it, every press is a short one.
    Event<> OnLongPress;
    Event<> OnShortPress;

    bool m_inputEnabled = true;  ///< Switching it off drops the press in progress.
    float m_longPressTime = 1;   ///< Real seconds.
    bool m_longPressVibrationEnabled = true;

private:
    void Begin(ControllerInputBase& input);
    void End(ControllerInputBase& input);

    LogicalButton m_button;
    float m_currentTime = 0;
    bool m_active = false;
};

}  // namespace orvex
