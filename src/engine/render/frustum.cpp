/*
 * Takes the six planes of the view out of its matrix and tests boxes against them.
 */
#include "engine/render/frustum.h"

#include <algorithm>

namespace engine {

Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    for (int i = 0; i < 6; ++i) {
        // Even planes bound an axis from below and odd ones from above: plane 3 is w - y.
        const Vec4 plane = i % 2 ? rows[3] - rows[i / 2] : rows[3] + rows[i / 2];
        const float length = Length(Vec3(plane));
        m_planes[i] = {Vec3(plane) / length, plane.w / length};
    }
}

bool Frustum::Intersects(const Bounds& bounds) const {
    return std::ranges::none_of(
        m_planes, [&](const Plane& plane) { return plane.SignedDistance(bounds.center) < -ReachAlong(bounds, plane); });
}

}  // namespace engine
