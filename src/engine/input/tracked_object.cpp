#include "engine/input/tracked_object.h"

namespace engine {
namespace {

constexpr int kBeforeGameCode = -1000;

}  // namespace

DESCRIBE_TYPE(TrackedObject) {
    FIELD(m_device);
    type.SetOrder(kBeforeGameCode);
}

// What places itself before the head in the frame that made this one finds the head where it is.
void TrackedObject::OnEnable() { OnFrame(); }

void TrackedObject::OnFrame() {
    using Role = TrackedDevice::Role;
    if (!TrackedDevice{m_device}.IsValid()) return;
    const Headset& headset = Headset::Get();
    const ControllerSide side = m_device == Role::LeftHand ? ControllerSide::Left : ControllerSide::Right;
    const TrackedPose& pose = m_device == Role::Head ? headset.Head() : headset.Controller(side).Pose();
    Owner().SetLocalPose(pose.position, pose.rotation);
}

}  // namespace engine
