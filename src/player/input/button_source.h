#pragma once

#include "core/prelude.h"
#include "engine/math/vector.h"
#include "engine/reflection/described.h"

namespace orvex {

/// A controller's buttons, by role.
enum class LogicalButton { InteractUI, Interact, Pause, Settings, Hold, Thumbstick };

/// What pointing at screens needs of a hand's controller.
class IButtonSource : public Interface {
public:
    /// Whether it was pressed in this frame.
    virtual bool GetButtonDown(LogicalButton button) const = 0;
    /// Whether it was released in this frame.
    virtual bool GetButtonUp(LogicalButton button) const = 0;
    /// Each axis from -1 to 1.
    virtual Vec2 GetJoystick() const = 0;
};

}  // namespace orvex
