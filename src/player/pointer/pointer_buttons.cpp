/*
 * Maps the one logical button InteractUI to the trigger of the chosen controller; asking for
 * another button gives false, and the stick is passed on without a dead zone.
 */
#include "player/pointer/pointer_buttons.h"

#include "engine/input/headset.h"

namespace orvex {

DESCRIBE_TYPE(PointerButtons) { FIELD(m_side); }

bool PointerButtons::GetButtonDown(LogicalButton button) const {
    return button == LogicalButton::InteractUI && Headset::Get().Controller(m_side).Down(ControllerButton::Trigger);
}

bool PointerButtons::GetButtonUp(LogicalButton button) const {
    return button == LogicalButton::InteractUI && Headset::Get().Controller(m_side).Up(ControllerButton::Trigger);
}

Vec2 PointerButtons::GetJoystick() const { return Headset::Get().Controller(m_side).Stick(); }

}  // namespace orvex
