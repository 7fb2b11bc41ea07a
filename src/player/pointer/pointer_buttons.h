#pragma once

#include "engine/input/headset_state.h"
#include "engine/scene/component.h"
#include "player/input/button_source.h"

namespace orvex {

/// One controller's trigger and stick, straight from the headset: enough to point at screens where there is no rig.
class PointerButtons : public Component, public IButtonSource {
    DECLARE_TYPE(PointerButtons, Component, IButtonSource);

public:
    bool GetButtonDown(LogicalButton button) const override;
    bool GetButtonUp(LogicalButton button) const override;
    Vec2 GetJoystick() const override;

private:
    ControllerSide m_side = ControllerSide::Right;
};

}  // namespace orvex
