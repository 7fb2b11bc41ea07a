#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Lets an arrow press the button, or flip the toggle, on its object. That object needs a trigger of the UI layer.
class ShootableUI : public Component {
    DECLARE_TYPE(ShootableUI, Component);

public:
    /// Whether or not the control is interactable.
    void ShootUI();

private:
    void OnCreate() override;
};

}  // namespace orvex
