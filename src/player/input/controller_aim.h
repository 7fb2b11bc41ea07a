#pragma once

#include "player/input/controller_input_base.h"

namespace orvex {

/// Stands where a hand's controller points, for rays and the teleport's aim: at the hand, turned and moved as the
/// device says that its aim lies from its grip.
class ControllerAim : public Component {
    DECLARE_TYPE(ControllerAim, Component);

public:
    /// For a rig that is given its hands once it is made.
    void Follow(Ref<ControllerInputBase> controller) { m_controller = std::move(controller); }

private:
    void OnFrame() override;

    Ref<ControllerInputBase> m_controller;  ///< On the hand's object, which follows the controller.
};

}  // namespace orvex
