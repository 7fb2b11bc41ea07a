#pragma once

#include <array>

#include "engine/math/shapes.h"

namespace engine {

/// The space that a view sees.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    /// False only when the box lies wholly outside one of the six planes.
    bool Intersects(const Bounds& bounds) const;

private:
    std::array<Plane, 6> m_planes;  ///< Facing inwards.
};

/// How far a box reaches from its centre along a plane's normal.
inline float ReachAlong(const Bounds& bounds, const Plane& plane) {
    return Dot(bounds.extents, glm::abs(plane.normal));
}

}  // namespace engine
