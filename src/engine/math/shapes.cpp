/*
 * Answers containment, overlap, nearest-point and ray questions for planes, boxes and rectangles.
 * Box overlap compares corners, while the box's ray test and transform work from its centre and
 * half size. Ray distances count in lengths of the ray's direction, and an empty result is a miss.
 */
#include "engine/math/shapes.h"

namespace engine {

// A normal with no direction gives a zero normal and distance, and Raycast then finds nothing.
Plane Plane::FromNormalAndPoint(Vec3 normal, Vec3 point) {
    const Vec3 unit = Normalized(normal);
    return {unit, -Dot(unit, point)};
}

Plane Plane::FromPoints(Vec3 a, Vec3 b, Vec3 c) {
    // Unit edges, so that a small triangle still has a normal.
    return FromNormalAndPoint(Cross(Normalized(b - a), Normalized(c - a)), a);
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Dot(ray.direction, normal);
    if (approach == 0) return std::nullopt;
    // Each unit along the ray changes the signed distance by `approach`. From 6 above the plane
    // with an approach of -2, the hit lies at 3.
    const float along = -SignedDistance(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

bool Bounds::Contains(Vec3 point) const { return Intersects({point, kZero}); }

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
}

Vec3 Bounds::ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    // Starting at 0 rather than minus infinity makes a box wholly behind the origin a miss.
    float enter = 0;
    float leave = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = center[axis] - ray.origin[axis];
        // A ray that runs parallel to these two faces never crosses them, so it only has to start
        // between them; dividing would give infinity or NaN.
        if (ray.direction[axis] == 0) {
            if (std::abs(offset) > extents[axis]) return std::nullopt;
            continue;
        }
        const float middle = offset / ray.direction[axis];
        const float reach = extents[axis] / std::abs(ray.direction[axis]);
        // Each axis narrows the stretch of ray that lies between its two faces. The box is hit if
        // some stretch is left after all three.
        enter = std::max(enter, middle - reach);
        leave = std::min(leave, middle + reach);
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    Vec3 reach;
    // Absolute values add up what each box axis contributes in the worst case. Half sizes of 0.5
    // turned by 45 degrees reach 0.354 + 0.354 = 0.707.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * extents[axis];
    return {TransformPoint(matrix, center), reach};
}

void Bounds::Encapsulate(Vec3 point) { Encapsulate({point, kZero}); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Rect::Contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict comparisons, so rectangles that only share an edge do not overlap.
    return glm::all(glm::lessThan(Min(), other.Max())) && glm::all(glm::lessThan(other.Min(), Max()));
}

}  // namespace engine
