#include "world/utility/rig_lookup.h"

#include "engine/render/components/camera.h"

namespace orvex {

Ref<Camera> FindHeadCamera() { return Camera::Main(); }

Ref<Object> FindRigRoot() {
    const Ref<Camera> head = FindHeadCamera();
    return head ? &head->Owner().Root() : nullptr;
}

}  // namespace orvex
