/*
 * Copies the main camera's pose, plus an offset, to its object late in the frame, and tells
 * whether an object lies under such an overlay.
 */
#include "engine/render/components/head_locked_overlay.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/renderer.h"

namespace engine {

DESCRIBE_TYPE(HeadLockedOverlay) {
    FIELD(m_offset);
    type.SetOrder(kAfterEverythingHasMoved);
}

bool HeadLockedOverlay::Covers(const Object& object) {
    // Inactive ones count too, so the flag that `Renderer` caches depends on the hierarchy alone.
    return static_cast<bool>(object.GetComponentInParent<HeadLockedOverlay>(Inactive::Include));
}

void HeadLockedOverlay::OnLateFrame() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const Object& head = camera->Owner();
    Owner().SetPose(head.Position() + head.TransformDirection(m_offset), head.Rotation());
}

}  // namespace engine
