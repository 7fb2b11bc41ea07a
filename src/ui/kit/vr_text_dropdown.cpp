/*
 * Swaps the plain raycaster on the base class's blocker for the VR one, so that the hand's ray can
 * hit it.
 */
#include "ui/kit/vr_text_dropdown.h"

#include "player/pointer/vr_graphic_raycaster.h"

namespace orvex {

DESCRIBE_TYPE(VRTextDropdown) {}

Object& VRTextDropdown::CreateBlocker(Canvas& rootCanvas) {
    Object& blocker = Dropdown::CreateBlocker(rootCanvas);
    DestroyImmediate(*blocker.GetComponent<GraphicRaycaster>());
    blocker.AddComponent<VRGraphicRaycaster>();
    return blocker;
}

}  // namespace orvex
