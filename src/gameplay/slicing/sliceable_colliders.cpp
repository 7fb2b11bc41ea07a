/*
 * Tells whether a cutting triangle or line meets an object's box, capsule or sphere, by handing
 * its collider and the dilation to Geometry3D. The box also chooses its own impact point, and the
 * sphere works out its bounds in world space.
 */
#include "gameplay/slicing/sliceable_colliders.h"

#include <algorithm>
#include <span>

#include "core/geometry/collider_geometry.h"

namespace orvex {
namespace {

template <class Shape, class RoundCollider>
bool Touches(const Shape& shape, const RoundCollider& collider, float dilation) {
    // The round colliders' tests also give back a closest point, which a yes-or-no answer does not
    // need.
    Vec3 closest;
    return Geometry3D::Intersects(shape, collider, closest, dilation);
}

}  // namespace

DESCRIBE_TYPE(SliceableObjectBoxCollider) { FIELD(m_boxCollider).Required(); }
DESCRIBE_TYPE(SliceableObjectCapsuleCollider) { FIELD(m_capsuleCollider).Required(); }
DESCRIBE_TYPE(SliceableObjectSphereCollider) { FIELD(m_sphereCollider).Required(); }

bool SliceableObjectBoxCollider::IsTriangleIntersecting(const Geometry3D::Triangle& triangle,
                                                        float colliderDilation) const {
    return Geometry3D::Intersects(triangle, *m_boxCollider, colliderDilation);
}

bool SliceableObjectBoxCollider::IsLineIntersecting(const Geometry3D::Line& line, float colliderDilation) const {
    Geometry3D::Intersections hits;
    return Geometry3D::Intersects(line, *m_boxCollider, hits, colliderDilation);
}

Vec3 SliceableObjectBoxCollider::GetImpactPoint(const Geometry3D::Line& line) const {
    Geometry3D::Intersections hits;
    // A miss leaves no points to choose from, and std::ranges::min needs at least one, so the base
    // class answers instead.
    if (!Geometry3D::Intersects(line, *m_boxCollider, hits)) return SliceableObjectBase::GetImpactPoint(line);
    // Only the first hits.count entries are looked at, and the one nearest to the object's
    // position wins. For an object at the origin, hits at x = -1 and x = 0.5 on the x axis give
    // 0.5. Squared distances put the points in the same order as distances would.
    return std::ranges::min(std::span(hits.points.data(), hits.count), {},
                            [this](Vec3 point) { return DistanceSquared(point, Owner().Position()); });
}

bool SliceableObjectCapsuleCollider::IsTriangleIntersecting(const Geometry3D::Triangle& triangle,
                                                            float colliderDilation) const {
    return Touches(triangle, *m_capsuleCollider, colliderDilation);
}

bool SliceableObjectCapsuleCollider::IsLineIntersecting(const Geometry3D::Line& line, float colliderDilation) const {
    return Touches(line, *m_capsuleCollider, colliderDilation);
}

bool SliceableObjectSphereCollider::IsTriangleIntersecting(const Geometry3D::Triangle& triangle,
                                                           float colliderDilation) const {
    return Touches(triangle, *m_sphereCollider, colliderDilation);
}

bool SliceableObjectSphereCollider::IsLineIntersecting(const Geometry3D::Line& line, float colliderDilation) const {
    return Touches(line, *m_sphereCollider, colliderDilation);
}

Geometry3D::Sphere SliceableObjectSphereCollider::HitBounds(float colliderDilation) const {
    const SphereCollider& sphere = *m_sphereCollider;
    const Mat4& toWorld = sphere.Owner().LocalToWorld();
    // The matrix carries the centre into the world, but the radius has to be scaled by hand, with
    // the length of the object's first axis. A radius of 0.5, a scale of 2 and a dilation of 1.5
    // give 1.5.
    return {TransformPoint(toWorld, sphere.Center()), sphere.Radius() * Length(Vec3(toWorld[0])) * colliderDilation};
}

}  // namespace orvex
