/*
 * Sets the two ends of an aim line, from the owner to the first hit along the direction, or to the
 * full reach on a miss.
 */
#include "gameplay/weapons/crossbow/visual_arrow.h"

#include "engine/physics/physics.h"
#include "engine/render/components/line_renderer.h"

namespace orvex {

DESCRIBE_TYPE(VisualArrow) {
    FIELD(m_layerMask);
    FIELD(m_maxDistance);
}

void VisualArrow::OnCreate() { m_line = GetComponent<LineRenderer>(); }

void VisualArrow::UpdateLinePrediction(bool visible, Vec3 direction) {
    m_line->SetEnabled(visible);
    // Callers may pass a zero direction when hiding.
    if (!visible) return;
    const Vec3 start = Owner().Position();
    const std::optional<RaycastHit> hit = Physics::Raycast({start, direction}, m_maxDistance, m_layerMask);
    m_line->SetPosition(0, start);
    m_line->SetPosition(1, hit ? hit->point : start + direction * m_maxDistance);
}

}  // namespace orvex
