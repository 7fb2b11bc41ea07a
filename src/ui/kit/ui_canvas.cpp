#include "ui/kit/ui_canvas.h"

#include "engine/render/components/camera.h"
#include "engine/ui/canvas.h"
#include "player/pointer/hand_pointer.h"
#include "player/pointer/vr_graphic_raycaster.h"

namespace orvex {

DESCRIBE_TYPE(UICanvas) {}

Routine UICanvas::BindToPlayer() {
    while (!Camera::Main()) co_await NextFrame();
    GetComponent<Canvas>()->SetWorldCamera(Camera::Main());
    const auto raycaster = GetComponent<VRGraphicRaycaster>();
    const auto pointer = Camera::Main()->Owner().Root().GetComponentInChildren<HandPointer>(Inactive::Include);
    if (raycaster && pointer) raycaster->SetPointer(pointer->Owner());
}

}  // namespace orvex
