#pragma once

#include <array>
#include <cstddef>

#include "core/prelude.h"
#include "engine/math/shapes.h"

/// Closed-form hit tests. None allocates, and touching counts as hitting.
namespace orvex::Geometry3D {

struct Line {
    Vec3 start;
    Vec3 end;

    Vec3 Direction() const { return Normalized(end - start); }
    float Length() const { return Distance(start, end); }
    float LengthSqr() const { return DistanceSquared(start, end); }
    engine::Ray Ray() const { return {start, Direction()}; }
    Vec3 FromDistanceClamped(float distance) const { return start + Direction() * Clamp(distance, 0.0F, Length()); }
};

struct AABB {
    /// From any two opposite corners.
    AABB(Vec3 a, Vec3 b) : m_min(glm::min(a, b)), m_max(glm::max(a, b)) {}

    Vec3 Center() const { return (m_min + m_max) / 2.0F; }

    Vec3 m_min;
    Vec3 m_max;
};

struct Sphere {
    Vec3 position;
    float radius = 0;
};

struct Triangle {
    Vec3 a;
    Vec3 b;
    Vec3 c;

    Vec3 Center() const { return (a + b + c) / 3.0F; }
};

/// The points X for which Dot(normal, X) equals `distance`: the opposite sign to the engine's plane, hence a type of
/// its own. A degenerate plane has a zero normal.
struct Plane {
    Vec3 normal;
    float distance = 0;
};

/// The points within `radius` of the segment from `point0` to `point1`.
struct Capsule {
    Vec3 point0;
    Vec3 point1;
    float radius = 0;
};

/// A box of the given size about the origin of `localToWorld`.
struct Box {
    Mat4 localToWorld;
    Vec3 size;
};

struct RaycastResult {
    Vec3 point;
    Vec3 normal;
    float t = 0;
    bool hit = false;
};

/// Where a segment enters a box and, if it reaches that far, where it leaves.
struct Intersections {
    std::array<Vec3, 2> points;
    std::size_t count = 0;
};

Plane FromTriangle(const Triangle& triangle);

/// For a point in the triangle's plane. A triangle without area holds the points on its edges.
bool PointInTriangle(Vec3 p, const Triangle& triangle);
bool VectorsOnSameSide(Vec3 p, Vec3 a, Vec3 b, float sameSideEpsilon);

/// The weights of a, b and c.
Vec3 Barycentric(Vec3 p, const Triangle& triangle);

/// In [0, 1]; 0 on a segment of no length.
float PercentageOnLine(const Line& line, Vec3 point);
Vec3 ProjectPointLine(Vec3 point, const Line& line);
Vec3 ClosestPoint(const Line& line, Vec3 point);
Vec3 ClosestPoint(const Plane& plane, Vec3 point);
Vec3 ClosestPoint(const Triangle& triangle, Vec3 point);

/// On the unbounded line, which runs behind `origin` too.
Vec3 ClosestPoint(Vec3 origin, Vec3 direction, Vec3 point);

/// These two fill the result for any crossing of the unbounded line, even when they return false.
bool Raycast(const Plane& plane, const Ray& ray, RaycastResult& outResult);
bool Linetest(const Plane& plane, const Line& line, RaycastResult& raycast);

bool Raycast(const Triangle& triangle, const Ray& ray, RaycastResult& outResult);
bool Linetest(const Triangle& triangle, const Line& line, RaycastResult& raycast);

// `closest` is the point of the segment or triangle nearest to the other shape, hit or miss.
bool Linetest(const Sphere& sphere, const Line& line, Vec3& closest);
bool TriangleSphere(const Triangle& triangle, const Sphere& sphere, Vec3& closest);
bool Intersects(const Line& line, const Capsule& capsule, Vec3& closest);
bool Intersects(const Triangle& triangle, const Capsule& capsule, Vec3& closest);

/// From inside the box, the entry point lies behind the ray's origin.
bool Intersects(const Ray& ray, const Box& box, Intersections& intersections, float distance);

/// Generous: the triangle's own normal is not tried as a separating axis.
bool Intersects(const Triangle& triangle, const Box& box);

}  // namespace orvex::Geometry3D
