#pragma once

#include "core/geometry/geometry_3d.h"

namespace engine {
class BoxCollider;
class CapsuleCollider;
class SphereCollider;
}  // namespace engine

namespace orvex::Extensions {

/// One that is shorter than two radii has both points at its centre.
Geometry3D::Capsule ToWorldSpaceCapsule(const CapsuleCollider& capsule);

}  // namespace orvex::Extensions

// The hit tests against colliders where they now stand. The last argument grows the collider; 1 leaves it as authored.
namespace orvex::Geometry3D {

/// A sphere takes its object's world scale along X.
bool Intersects(const Triangle& triangle, const SphereCollider& sphere, Vec3& closest, float radiusMultiplier = 1);
bool Intersects(const Line& line, const SphereCollider& sphere, Vec3& closest, float radiusMultiplier = 1);

bool Intersects(const Triangle& triangle, const CapsuleCollider& capsule, Vec3& closest, float radiusMultiplier = 1);
bool Intersects(const Line& line, const CapsuleCollider& capsule, Vec3& closest, float radiusMultiplier = 1);

bool Intersects(const Triangle& triangle, const BoxCollider& box, float colliderDilation = 1);
bool Intersects(const Line& line, const BoxCollider& box, Intersections& intersections, float colliderDilation = 1);
bool Intersects(const Ray& ray, const BoxCollider& box, Intersections& intersections, float colliderDilation,
                float distance);

}  // namespace orvex::Geometry3D
