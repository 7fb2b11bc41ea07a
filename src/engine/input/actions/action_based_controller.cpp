/*
 * Poses its object from three actions on one device: OnCreate adds them and OnFrame reads their
 * values.
 */
#include "engine/input/actions/action_based_controller.h"

namespace engine {

DESCRIBE_TYPE(ActionBasedController) {
    type.SetOrder(-100);
    FIELD(m_device);
}

void ActionBasedController::OnCreate() {
    // The bindings copy m_device here, so changing it later does not rebind them.
    m_actions.Add("Pose", "Position", InputAction::Kind::Value, {{m_device, "devicePosition"}});
    m_actions.Add("Pose", "Rotation", InputAction::Kind::Value, {{m_device, "deviceRotation"}});
    m_actions.Add("Pose", "TrackingState", InputAction::Kind::Value, {{m_device, "trackingState"}});
}

void ActionBasedController::OnFrame() {
    // Checked first, so that an untracked pose never overwrites the last one.
    if (m_actions.FindAction("TrackingState")->Value().Magnitude() == 0) return;
    Owner().SetLocalPose(m_actions.FindAction("Position")->Value().vector,
                         m_actions.FindAction("Rotation")->Value().rotation);
}

}  // namespace engine
