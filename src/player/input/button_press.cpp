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

    m_currentTime = static_cast<float>(std::max(0.0, input.ButtonTime() - m_pressedAt));
    if (!input.GetButtonUp(m_button)) return;
    End(input);
    const bool isLong = OnLongPress.HasHandlers() && m_currentTime >= m_longPressTime;
    (isLong ? OnLongPress : OnShortPress).Raise();
}

void ButtonPress::Begin(ControllerInputBase& input) {
    m_active = true;
    m_pressedAt = input.ButtonTime();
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
