#pragma once

#include "engine/input/actions/action_table.h"
#include "engine/scene/component.h"

namespace engine {

/// Gives its object a controller's pose, as the local pose, by way of actions. It stays put while nothing is tracked.
class ActionBasedController : public Component {
    DECLARE_TYPE(ActionBasedController, Component);

public:
    /// Has the actions "Position", "Rotation" and "TrackingState" once the component is created, and takes more. It
    /// is enabled with the component.
    ActionTable& Actions() { return m_actions; }

protected:
    void OnCreate() override;
    void OnEnable() override { m_actions.Enable(); }
    void OnDisable() override { m_actions.Disable(); }
    void OnFrame() override;

private:
    InputDevice m_device = InputDevice::RightController;
    ActionTable m_actions{"Controller"};
};

}  // namespace engine
