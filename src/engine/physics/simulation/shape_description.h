#pragma once

#include <memory>

#include "engine/math/quaternion.h"

namespace engine::sim {

class CollisionMesh;

/// A position and a rotation. `a * b` is `b` in `a`'s frame.
struct Pose {
    Vec3 position;
    Quat rotation;

    Vec3 operator*(Vec3 point) const { return position + rotation * point; }
    Pose operator*(const Pose& local) const { return {*this * local.position, rotation * local.rotation}; }
    Pose Inverted() const { return {Inverse(rotation) * -position, Inverse(rotation)}; }
    bool operator==(const Pose&) const = default;
};

enum class ShapeKind { None, Sphere, Box, Capsule, Hull, Triangles };

/// A shape in metres, about its own origin.
struct ShapeDescription {
    ShapeKind kind = ShapeKind::None;
    float radius = 0;      ///< Spheres and capsules.
    float halfLength = 0;  ///< Capsules: from the origin to the centre of each cap.
    int axis = 1;          ///< Capsules.
    Vec3 halfExtents;      ///< Boxes.
    std::shared_ptr<CollisionMesh> mesh;
    Vec3 meshScale = kOne;
    bool isHullSimple = false;  ///< Hulls: see `CollisionMesh::SimpleHullPoints`.

    bool operator==(const ShapeDescription&) const = default;
};

}  // namespace engine::sim
