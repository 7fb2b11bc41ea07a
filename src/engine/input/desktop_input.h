#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/button_latch.h"
#include "engine/input/keys.h"
#include "engine/math/quaternion.h"
#include "engine/render/window/window_event.h"

namespace engine {

/// The keyboard and the mouse, the same throughout a frame.
///
/// The named axes are "Horizontal" and "Vertical" (the arrows, or W, A, S and D), "Mouse X", "Mouse Y", "Submit"
/// (Enter or Space) and "Cancel" (Escape). Any other name reads as at rest.
class DesktopInput {
public:
    using Keyboard = ButtonLatch<Key, 256>;
    using Mouse = ButtonLatch<MouseButton, 3>;

    DesktopInput();

    static DesktopInput& Get();

    const Keyboard& Keys() const { return m_keys; }
    const Mouse& MouseButtons() const { return m_mouseButtons; }

    /// Whether there is a window, or the mouse has been heard from.
    bool IsMousePresent() const { return m_mousePresent; }
    /// Pixels from the bottom left corner. It stays put while the cursor is locked.
    Vec2 MousePosition() const { return m_mousePosition; }
    /// Pixels moved in this frame, up positive.
    Vec2 MouseMotion() const { return m_mouseMotion; }
    /// Notches turned in this frame, away from the user positive.
    float Wheel() const { return m_wheel; }
    /// Pixels.
    Vec2 ScreenSize() const { return m_screenSize; }

    bool IsCursorLocked() const { return m_cursorLocked; }
    void SetCursorLocked(bool locked);

    /// A key axis eases between -1 and 1; a mouse axis is a tenth of the pixels moved.
    float Axis(std::string_view name) const;
    /// The same without the easing.
    float RawAxis(std::string_view name) const;
    /// Whether one of the axis's keys went down in this frame.
    bool ButtonDown(std::string_view name) const;

    /// Delivers an event with the next frame, as if it came from the window.
    void Post(const WindowEvent& event) { m_posted.push_back(event); }
    void PostKey(Key key, bool held);
    void PostButton(MouseButton button, bool held);

private:
    friend class DevicePolling;

    void Poll(float unscaledDelta);
    void Handle(const WindowEvent& event);
    void EaseAxes(float unscaledDelta);

    Keyboard m_keys;
    Mouse m_mouseButtons;
    Vec2 m_screenSize{1280, 720};
    Vec2 m_mousePosition{640, 360};
    Vec2 m_positionBeforeMove = m_mousePosition;
    Vec2 m_mouseMotion{0};
    float m_wheel = 0;
    bool m_mousePresent = false;
    bool m_cursorLocked = false;
    std::array<float, 4> m_easedAxes{};
    std::vector<WindowEvent> m_posted;
};

}  // namespace engine
