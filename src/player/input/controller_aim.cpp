#include "player/input/controller_aim.h"

namespace orvex {

DESCRIBE_TYPE(ControllerAim) {
    type.SetOrder(-10);  // Before the pointer and the teleport read it.
    FIELD(m_controller).Required();
}

void ControllerAim::OnFrame() {
    if (!m_controller) return;
    const TrackedPose aim = m_controller->AimFrom(m_controller->Owner());
    Owner().SetPose(aim.position, aim.rotation);
}

}  // namespace orvex
