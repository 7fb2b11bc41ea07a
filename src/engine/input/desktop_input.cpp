/*
 * Keeps the state of keyboard and mouse for the current frame. Poll clears what belongs to the
 * last frame, runs the window's events and then the posted ones through Handle, and finally eases
 * the key axes. The queries only read the result, so they agree with each other until the next
 * Poll. Key axes live in a fixed table, and a row's index there is also its index in m_easedAxes.
 */
#include "engine/input/desktop_input.h"

#include <algorithm>

#include "engine/input/device_polling.h"
#include "engine/render/window/window.h"
#include "engine/scene/per_run.h"

namespace engine {
namespace {

constexpr float kAxisUnitsPerPixel = 0.1f;
constexpr float kAxisUnitsPerSecond = 3;

struct KeyAxis {
    std::string_view name;
    std::array<Key, 3> positive;
    std::array<Key, 3> negative;
};

constexpr std::array<KeyAxis, 4> kKeyAxes{{
    {"Horizontal", {Key::RightArrow, Key::D}, {Key::LeftArrow, Key::A}},
    {"Vertical", {Key::UpArrow, Key::W}, {Key::DownArrow, Key::S}},
    {"Submit", {Key::Enter, Key::KeypadEnter, Key::Space}, {}},
    {"Cancel", {Key::Escape}, {}},
}};

PerRun<DesktopInput> s_input;

const KeyAxis* FindKeyAxis(std::string_view name) {
    const auto axis = std::ranges::find(kKeyAxes, name, &KeyAxis::name);
    return axis == kKeyAxes.end() ? nullptr : &*axis;
}

float Read(const KeyAxis& axis, const DesktopInput::Keyboard& keys) {
    const auto held = [&](Key key) { return keys.Held(key); };
    // Gives 1, 0 or -1. Several keys on one side count once, and keys held on both sides cancel
    // out.
    return static_cast<float>(std::ranges::any_of(axis.positive, held) - std::ranges::any_of(axis.negative, held));
}

}  // namespace

DesktopInput::DesktopInput() { DevicePolling::Start(); }

DesktopInput& DesktopInput::Get() { return *s_input; }

void DesktopInput::SetCursorLocked(bool locked) {
    m_cursorLocked = locked;
    // Without a window only the flag changes, and Handle still keeps the mouse position fixed
    // while it is set.
    if (Window* window = Window::Current()) window->SetCursorLocked(locked);
}

float DesktopInput::Axis(std::string_view name) const {
    const KeyAxis* axis = FindKeyAxis(name);
    // The pointer's distance from the start of the table is the row: "Vertical" reads
    // m_easedAxes[1]. Names without a row go to RawAxis, which knows the mouse axes and gives 0
    // for the rest.
    return axis ? m_easedAxes[axis - kKeyAxes.data()] : RawAxis(name);
}

float DesktopInput::RawAxis(std::string_view name) const {
    if (name == "Mouse X") return m_mouseMotion.x * kAxisUnitsPerPixel;
    if (name == "Mouse Y") return m_mouseMotion.y * kAxisUnitsPerPixel;
    const KeyAxis* axis = FindKeyAxis(name);
    return axis ? Read(*axis, m_keys) : 0;
}

bool DesktopInput::ButtonDown(std::string_view name) const {
    if (!m_keys.AnyDown()) return false;
    const KeyAxis* axis = FindKeyAxis(name);
    const auto down = [&](Key key) { return m_keys.Down(key); };
    // The mouse axes have no keys and so never count as down.
    return axis && (std::ranges::any_of(axis->positive, down) || std::ranges::any_of(axis->negative, down));
}

// A press and a release posted before the same poll give a frame in which the key is Down and Up
// but not Held.
void DesktopInput::PostKey(Key key, bool held) {
    Post({.kind = held ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, .code = static_cast<uint16_t>(key)});
}

void DesktopInput::PostButton(MouseButton button, bool held) {
    Post({.kind = held ? WindowEvent::Kind::ButtonDown : WindowEvent::Kind::ButtonUp,
          .code = static_cast<uint16_t>(button)});
}

void DesktopInput::Poll(float unscaledDelta) {
    // Clears only the down and up marks; held keys stay held until an event releases them.
    m_keys.BeginFrame();
    m_mouseButtons.BeginFrame();
    m_mouseMotion = Vec2(0);
    m_wheel = 0;
    if (const Window* window = Window::Current()) {
        m_mousePresent = true;
        m_screenSize = window->Size();
        for (const WindowEvent& event : window->Events()) Handle(event);
    }
    // Posted events come after the window's, so they have the last word on a key that both change.
    for (const WindowEvent& event : m_posted) Handle(event);
    m_posted.clear();
    // Comes last, so that the axes follow the keys of this frame and not of the one before.
    EaseAxes(unscaledDelta);
}

void DesktopInput::Handle(const WindowEvent& event) {
    using enum WindowEvent::Kind;
    switch (event.kind) {
        case KeyDown:
        case KeyUp:
            // Key::None must not latch: unset StickKeys default to it and would read as held.
            if (Key{event.code} != Key::None) m_keys.Set(Key{event.code}, event.kind == KeyDown);
            break;
        case ButtonDown:
        case ButtonUp: m_mouseButtons.Set(static_cast<MouseButton>(event.code), event.kind == ButtonDown); break;
        case MouseMoved:
            m_mousePresent = true;
            m_mouseMotion += event.delta;
            // Motion adds up even while the cursor is locked, but the position then stays. The
            // position before the move is saved for PointerLeft to return to.
            if (!m_cursorLocked) m_positionBeforeMove = std::exchange(m_mousePosition, event.position);
            break;
        case PointerLeft:
            // The move that took the pointer out stops at the window's edge, wherever it went (over a window beside
            // this one, say), and a hand there is out of view: the cursor stays where it last was inside. A drag
            // keeps the pointer, and what it drags follows it to the edge.
            if (!m_cursorLocked && !m_mouseButtons.AnyHeld()) m_mousePosition = m_positionBeforeMove;
            break;
        case Wheel: m_wheel += event.delta.y; break;
        case Resized: m_screenSize = event.position; break;
        case FocusLost:  // The releases will go to another window.
            m_keys.ReleaseAll();
            m_mouseButtons.ReleaseAll();
            break;
        case FocusGained:
        case Close: break;
    }
}

void DesktopInput::EaseAxes(float unscaledDelta) {
    const float step = kAxisUnitsPerSecond * unscaledDelta;
    for (size_t i = 0; i < kKeyAxes.size(); ++i) {
        const float target = Read(kKeyAxes[i], m_keys);
        float& value = m_easedAxes[i];
        // A reversal starts from the centre: at 0.9 with the opposite key held, a step of 0.3
        // leads straight to -0.3. With no key held the product is 0, so the value eases back
        // instead.
        if (target * value < 0) value = 0;
        // A frame of 0.1 s gives a step of 0.3, so a new press goes 0.3, 0.6, 0.9 and then 1,
        // where the clamp stops it at the target. The step must not be negative, or the bounds
        // would cross.
        value += std::clamp(target - value, -step, step);
    }
}

}  // namespace engine
