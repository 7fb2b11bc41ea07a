/*
 * Takes over a controller's state once per Latch and derives its buttons from it, so that readers
 * see the same values until the next one.
 */
#include "engine/input/tracked_controller.h"

namespace engine {
namespace {

// The gap keeps a finger that rests at the threshold from chattering.
constexpr float kPressThreshold = 0.5f;
constexpr float kReleaseThreshold = 0.4f;

}  // namespace

bool TrackedController::Touches(ControllerTouch control) const {
    switch (control) {
        case ControllerTouch::LowerFace: return m_state.touchesLowerFace || m_state.lowerFace;
        case ControllerTouch::UpperFace: return m_state.touchesUpperFace || m_state.upperFace;
        // Any push counts, however small, as the stick is compared with exactly zero.
        case ControllerTouch::Stick: return m_state.touchesStick || m_state.stickClick || m_state.stick != Vec2(0);
        case ControllerTouch::ThumbRest: return m_state.touchesThumbRest;
    }
    return false;
}

void TrackedController::Latch(const ControllerState& state) {
    // Losing the connection resets all but the two poses, which releases held buttons through the
    // calls below.
    m_state = state.connected ? state : ControllerState{.connected = false, .pose = m_state.pose, .aim = m_state.aim};
    m_buttons.BeginFrame();
    LatchAxis(ControllerButton::Trigger, m_state.trigger);
    LatchAxis(ControllerButton::Grip, m_state.grip);
    m_buttons.Set(ControllerButton::Stick, m_state.stickClick);
    m_buttons.Set(ControllerButton::LowerFace, m_state.lowerFace);
    m_buttons.Set(ControllerButton::UpperFace, m_state.upperFace);
    m_buttons.Set(ControllerButton::Menu, m_state.menu);
}

void TrackedController::LatchAxis(ControllerButton button, float value) {
    // The button's earlier state picks the threshold: 0.45 keeps a held trigger held but does not
    // press a released one.
    m_buttons.Set(button, value >= (Held(button) ? kReleaseThreshold : kPressThreshold));
}

}  // namespace engine
