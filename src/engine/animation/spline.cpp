#include "engine/animation/spline.h"

namespace engine {

DESCRIBE_TYPE(Spline) {
    FIELD(m_points).Required();
    FIELD(m_pathType);
    FIELD(m_closed);
}

Vec3 Spline::PositionAt(float fraction) const {
    if (!m_path) m_path.emplace(m_points, PathShape{.type = m_pathType, .closed = m_closed});
    return Owner().TransformPoint(m_path->PointAt(fraction));
}

}  // namespace engine
