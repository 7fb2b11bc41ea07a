#include "player/input/button_press.h"

#include <algorithm>

#include "player/input/controller_input_base.h"

namespace orvex {

void ButtonPress::Update(ControllerInputBase& input) {
    if (!m_active) {
        if (m_inputEnabled && input.GetButtonDown(m_button)) Begin(input);
        return;
    }
    if (!m_inputEnabled) return End(input);

    // A frame longer than a slow machine's is a stall (a load, a hidden window, a pause), which the press may have
    // filled only in part: counted whole, it would make a short press long.
    const double now = input.ButtonTime();
    m_currentTime += static_cast<float>(std::clamp(now - m_readAt, 0.0, double{kLongestFrameCounted}));
    m_readAt = now;
    if (!input.GetButtonUp(m_button)) return;
    End(input);
    const bool isLong = OnLongPress.HasHandlers() && m_currentTime >= m_longPressTime;
    (isLong ? OnLongPress : OnShortPress).Raise();
}

void ButtonPress::Begin(ControllerInputBase& input) {
    m_active = true;
    m_readAt = input.ButtonTime();
    m_currentTime = 0;
    if (m_longPressVibrationEnabled && OnLongPress.HasHandlers()) {
        input.Vibrate(VibrationSettingsCurve::Ascending(m_longPressTime, 1, 1));
    }
}

void ButtonPress::End(ControllerInputBase& input) {
    m_active = false;
    input.CancelVibration();
}

}  // namespace orvex
