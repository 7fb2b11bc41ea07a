/*
 * Refits the box collider in the late frame step when the rectangle has changed.
 */
#include "ui/touch/touch_area.h"

#include "engine/physics/colliders.h"

namespace orvex {

DESCRIBE_TYPE(TouchArea) { FIELD(m_inset); }

void TouchArea::OnLateFrame() {
    const Rect area = Rectangle().LocalRect();
    if (std::exchange(m_fitted, area) == area) return;
    BoxCollider& box = *GetComponent<BoxCollider>();
    // With an inset of 2, a width of 10 becomes 6; a width of 3 would become -1 and is held at 1.
    box.SetSize({glm::max(area.Size() - 2 * m_inset, Vec2(1)), box.Size().z});
    box.SetCenter({area.Center(), box.Center().z});
}

}  // namespace orvex
