#include "player/input/controller_aim.h"

namespace orvex {

DESCRIBE_TYPE(ControllerAim) {
    type.SetOrder(-10);  // Before the pointer and the teleport read it.
    FIELD(m_controller).Required();
}

void ControllerAim::OnFrame() {
    const Object& hand = m_controller->Owner();
    const TrackedPose aim = m_controller->GetAim();
    // The hand's scale may mirror its model, but not where the controller points.
    Owner().SetPose(hand.Position() + hand.Rotation() * aim.position, hand.Rotation() * aim.rotation);
}

}  // namespace orvex
