/*
 * Puts two conditions in front of the base mask's clipping pass.
 */
#include "ui/kit/custom_rect_mask_2d.h"

#include "engine/ui/canvas.h"

namespace orvex {

DESCRIBE_TYPE(CustomRectMask2D) {
    FIELD(m_assignedCanvas);
    FIELD(m_performClippingEnabled);
    OPERATION(SetPerformClippingEnabled);
}

void CustomRectMask2D::OnCreate() {
    if (!m_assignedCanvas) m_assignedCanvas = GetComponent<Canvas>();
    RectMask2D::OnCreate();
}

void CustomRectMask2D::PerformClipping() {
    // With no canvas assigned or found, the switch alone decides.
    if (m_performClippingEnabled && (!m_assignedCanvas || m_assignedCanvas->IsEnabled())) RectMask2D::PerformClipping();
}

}  // namespace orvex
