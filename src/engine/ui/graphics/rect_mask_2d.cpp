/*
 * Collects the world planes of a mask, starting from a copy of the outer mask's, so the outer one
 * has to be updated first.
 */
#include "engine/ui/graphics/rect_mask_2d.h"

namespace engine {

DESCRIBE_TYPE(RectMask2D) {}

void RectMask2D::Update(const RectMask2D* outer) {
    m_planes.clear();
    if (outer) m_planes = outer->m_planes;
    PerformClipping();
}

void RectMask2D::PerformClipping() {
    const auto corners = Rectangle().WorldCorners();
    // A negative scale mirrors the corners, so the axes are turned with it to keep the normals
    // inwards.
    const Vec3 signs = glm::sign(Owner().WorldScale());
    const Vec3 right = Owner().Right() * signs.x;
    const Vec3 up = Owner().Up() * signs.y;
    m_planes.insert(m_planes.end(),
                    {Plane::FromNormalAndPoint(right, corners[0]), Plane::FromNormalAndPoint(up, corners[0]),
                     Plane::FromNormalAndPoint(-right, corners[2]), Plane::FromNormalAndPoint(-up, corners[2])});
}

}  // namespace engine
