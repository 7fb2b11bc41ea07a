#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction = kForward;  ///< Of unit length, for distances along the ray to be metres.

    [[nodiscard]] Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points p for which Dot(normal, p) + distance is 0.
struct Plane {
    Vec3 normal = kUp;
    float distance = 0;

    static Plane FromNormalAndPoint(Vec3 normal, Vec3 point);

    /// Faces the side from which the points run clockwise.
    static Plane FromPoints(Vec3 a, Vec3 b, Vec3 c);

    /// Positive on the side that the normal points to.
    [[nodiscard]] float SignedDistance(Vec3 point) const { return Dot(normal, point) + distance; }
    [[nodiscard]] bool IsInFront(Vec3 point) const { return SignedDistance(point) > 0; }
    [[nodiscard]] Vec3 ClosestPoint(Vec3 point) const { return point - normal * SignedDistance(point); }
    [[nodiscard]] Plane Flipped() const { return {-normal, -distance}; }

    /// How far along the ray the plane lies; nothing when it is parallel or behind.
    [[nodiscard]] std::optional<float> Raycast(const Ray& ray) const;
};

/// An axis-aligned box. Its faces count as inside.
struct Bounds {
    Vec3 center;
    Vec3 extents;  ///< Half the size.

    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5F, (max - min) * 0.5F}; }
    static Bounds FromSize(Vec3 center, Vec3 size) { return {center, size * 0.5F}; }

    [[nodiscard]] Vec3 Min() const { return center - extents; }
    [[nodiscard]] Vec3 Max() const { return center + extents; }
    [[nodiscard]] Vec3 Size() const { return extents * 2.0F; }

    [[nodiscard]] bool Contains(Vec3 point) const;
    [[nodiscard]] bool Intersects(const Bounds& other) const;
    [[nodiscard]] Vec3 ClosestPoint(Vec3 point) const;

    /// How far along the ray it enters the box; 0 when it starts inside.
    [[nodiscard]] std::optional<float> Raycast(const Ray& ray) const;

    /// The smallest axis-aligned box around this one after the transform.
    [[nodiscard]] Bounds Transformed(const Mat4& matrix) const;

    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);

    bool operator==(const Bounds&) const = default;
};

/// A rectangle by its lowest corner and its size. It holds its lower edges but not its upper ones.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    [[nodiscard]] Vec2 Min() const { return {x, y}; }
    [[nodiscard]] Vec2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] Vec2 Size() const { return {width, height}; }
    [[nodiscard]] Vec2 Center() const { return {x + width / 2, y + height / 2}; }

    [[nodiscard]] bool Contains(Vec2 point) const;
    [[nodiscard]] bool Overlaps(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
