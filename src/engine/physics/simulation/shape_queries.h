#pragma once

#include <optional>

#include "engine/physics/simulation/shape.h"

namespace engine::sim {

struct ShapeHit {
    float distance = 0;
    Vec3 point;
    Vec3 normal;
    Vec2 textureCoord;
    int triangle = -1;
};

/// What a sweep makes of the things it touches.
struct SweepRules {
    /// Whether something that it overlaps at the start is a hit at distance 0, or passed over.
    bool hitsAtStart = false;
    /// When set, a surface counts only once the swept shape would be this deep in it, overlapped at the start or not.
    std::optional<float> allowedDepth;
};

/// A ray sees neither a shape that it starts in nor the back of a triangle.
std::optional<ShapeHit> Raycast(const Shape& shape, const Ray& ray, float maxDistance);

/// Moves `swept`, which must be convex, along a unit direction without turning it.
std::optional<ShapeHit> Sweep(const Shape& swept, Vec3 direction, float maxDistance, const Shape& target,
                              const SweepRules& rules);

/// At least one of the two must be convex.
bool Overlap(const Shape& a, const Shape& b);

/// A point inside a convex shape is its own closest point.
Vec3 ClosestPoint(const Shape& shape, Vec3 point);

}  // namespace engine::sim
