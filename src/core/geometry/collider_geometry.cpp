/*
 * Turns sphere, capsule and box colliders into world-space shapes and passes these to the plain
 * geometry tests. The InWorld helpers apply the object's transform and the growth factor, and they
 * run on each call, so a test follows a collider that has moved.
 */
#include "core/geometry/collider_geometry.h"

#include "engine/physics/colliders.h"

namespace orvex {

Geometry3D::Capsule Extensions::ToWorldSpaceCapsule(const CapsuleCollider& capsule) {
    const Object& object = capsule.Owner();
    const Vec3 centre = object.TransformPoint(capsule.Center());
    const int along = static_cast<int>(capsule.Direction());
    // Any other axis would index outside the vectors below, so it yields a point of zero radius.
    if (along < 0 || along > 2) return {centre, centre, 0};

    const Vec3 scale = glm::abs(object.WorldScale());
    // The radius takes the larger scale across the axis. With radius 0.5, height 2, axis 1 and
    // scale (1, 2, 3), it is 0.5 * 3 = 1.5, and each end point lies 2 - 1.5 = 0.5 from the centre.
    const float radius = capsule.Radius() * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    Vec3 toCap;
    toCap[along] = std::max(capsule.Height() * scale[along] / 2 - radius, 0.0F);
    toCap = object.TransformDirection(toCap);
    return {centre + toCap, centre - toCap, radius};
}

namespace Geometry3D {
namespace {

Sphere InWorld(const SphereCollider& sphere, float growth) {
    return {sphere.Owner().TransformPoint(sphere.Center()), sphere.Radius() * sphere.Owner().WorldScale().x * growth};
}

Capsule InWorld(const CapsuleCollider& collider, float growth) {
    Capsule capsule = Extensions::ToWorldSpaceCapsule(collider);
    // The end points stay put, so the capsule lengthens only by the added radius at each end.
    capsule.radius *= growth;
    return capsule;
}

Box InWorld(const BoxCollider& box, float growth) {
    // The size stays in local units because the matrix already carries the object's scale. The
    // matrix is moved to the box's centre first, so growth spreads evenly from there.
    return {box.Owner().LocalToWorld() * ComposeMatrix(box.Center(), Quat()), box.Size() * growth};
}

}  // namespace

bool Intersects(const Triangle& triangle, const SphereCollider& sphere, Vec3& closest, float radiusMultiplier) {
    return TriangleSphere(triangle, InWorld(sphere, radiusMultiplier), closest);
}

bool Intersects(const Line& line, const SphereCollider& sphere, Vec3& closest, float radiusMultiplier) {
    return Linetest(InWorld(sphere, radiusMultiplier), line, closest);
}

bool Intersects(const Triangle& triangle, const CapsuleCollider& capsule, Vec3& closest, float radiusMultiplier) {
    return Intersects(triangle, InWorld(capsule, radiusMultiplier), closest);
}

bool Intersects(const Line& line, const CapsuleCollider& capsule, Vec3& closest, float radiusMultiplier) {
    return Intersects(line, InWorld(capsule, radiusMultiplier), closest);
}

bool Intersects(const Triangle& triangle, const BoxCollider& box, float colliderDilation) {
    return Intersects(triangle, InWorld(box, colliderDilation));
}

bool Intersects(const Line& line, const BoxCollider& box, Intersections& intersections, float colliderDilation) {
    // The last two floats are dilation, then reach; swapping them would still compile.
    return Intersects(line.Ray(), box, intersections, colliderDilation, line.Length());
}

bool Intersects(const Ray& ray, const BoxCollider& box, Intersections& intersections, float colliderDilation,
                float distance) {
    return Intersects(ray, InWorld(box, colliderDilation), intersections, distance);
}

}  // namespace Geometry3D
}  // namespace orvex
