/*
 * Feeds the ribbon from the anchor objects if there are any, else from the stored positions, in
 * world or local space.
 */
#include "engine/render/components/line_renderer.h"

namespace engine {

DESCRIBE_TYPE(LineRenderer) {
    FIELD(m_positions);
    FIELD(m_worldSpace);
    FIELD(m_anchors);
}

Vec3 LineRenderer::RibbonPoint(size_t index) const {
    if (!m_anchors.empty()) return m_anchors[index]->Position();
    return m_worldSpace ? m_positions[index] : Owner().TransformPoint(m_positions[index]);
}

}  // namespace engine
