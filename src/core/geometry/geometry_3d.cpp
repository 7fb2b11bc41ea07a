/*
 * Answers closest-point and hit questions on basic shapes by reducing harder ones to simpler ones.
 * Segment tests cast a ray of unit direction, so its `t` is a distance to hold against the
 * segment's length. Capsule tests choose one point of the axis and go on as sphere tests, while
 * box tests move the other shape into the box's own space, where the box is centred on the origin.
 * No state is kept between calls.
 */
#include "core/geometry/geometry_3d.h"

#include <algorithm>
#include <limits>

namespace orvex::Geometry3D {
namespace {

// The least positive float: an absolute value below it is zero, so even the slightest slant lets a
// ray cross a plane.
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

Vec3 ClosestPointOnEdges(const Triangle& triangle, Vec3 point) {
    const auto& [a, b, c] = triangle;
    return std::ranges::min(
        {ClosestPoint(Line{a, b}, point), ClosestPoint(Line{b, c}, point), ClosestPoint(Line{c, a}, point)}, {},
        [point](Vec3 onEdge) { return DistanceSquared(onEdge, point); });
}

bool Holds(const Sphere& sphere, Vec3 point) {
    return DistanceSquared(point, sphere.position) <= Square(sphere.radius);
}

/// The weight of `corner`, which falls from 1 there to 0 on the opposite edge through `next`.
float WeightOf(Vec3 p, Vec3 corner, Vec3 next, Vec3 oppositeEdge) {
    const Vec3 height = ProjectOnPlane(next - corner, oppositeEdge);
    return 1 - Dot(p - corner, height) / Dot(next - corner, height);
}

bool IsSeparatedAlong(Vec3 axis, const Triangle& triangle, Vec3 extents) {
    const auto [low, high] = std::minmax({Dot(triangle.a, axis), Dot(triangle.b, axis), Dot(triangle.c, axis)});
    // The box covers -r to r on the axis, where r is the right-hand side. With a triangle from 2
    // to 5 and r = 1.5, max(-5, 2) = 2 exceeds r, and the two are apart.
    return std::max(-high, low) > Dot(extents, glm::abs(axis));
}

}  // namespace

Plane FromTriangle(const Triangle& triangle) {
    const Vec3 normal = Normalized(Cross(triangle.b - triangle.a, triangle.c - triangle.a));
    return {normal, Dot(normal, triangle.a)};
}

bool PointInTriangle(Vec3 p, const Triangle& triangle) {
    // With the corners in line, the three cross products below are zero for any point of that
    // line, even beyond the ends, so the edges decide instead.
    if (FromTriangle(triangle).normal == kZero) return Approximately(ClosestPointOnEdges(triangle, p), p);

    const Vec3 u = Cross(triangle.b - p, triangle.c - p);
    const Vec3 v = Cross(triangle.c - p, triangle.a - p);
    const Vec3 w = Cross(triangle.a - p, triangle.b - p);
    // All three pairs: on the line through b and c, u is zero and agrees with anything.
    return Dot(u, v) >= 0 && Dot(u, w) >= 0 && Dot(v, w) >= 0;
}

bool VectorsOnSameSide(Vec3 p, Vec3 a, Vec3 b, float sameSideEpsilon) {
    return Dot(Cross(p, a), Cross(p, b)) + sameSideEpsilon > kSmallestFloat;
}

Vec3 Barycentric(Vec3 p, const Triangle& triangle) {
    const auto& [a, b, c] = triangle;
    // With a (0, 0), b (4, 0), c (0, 4) and p (1, 1) in one plane, a weighs 1 - 4 / 8 = 0.5, and b
    // and c weigh 1 - 12 / 16 = 0.25 each.
    return {WeightOf(p, a, b, b - c), WeightOf(p, b, c, c - a), WeightOf(p, c, a, b - a)};
}

float PercentageOnLine(const Line& line, Vec3 point) {
    const float lengthSqr = line.LengthSqr();
    return lengthSqr == 0 ? 0 : Clamp01(Dot(point - line.start, line.end - line.start) / lengthSqr);
}

Vec3 ProjectPointLine(Vec3 point, const Line& line) {
    const float length = line.Length();
    const Vec3 direction = (line.end - line.start) / (length > 1e-6F ? length : 1);
    return line.start + direction * Clamp(Dot(point - line.start, direction), 0.0F, length);
}

Vec3 ClosestPoint(const Line& line, Vec3 point) {
    return LerpUnclamped(line.start, line.end, PercentageOnLine(line, point));
}

Vec3 ClosestPoint(const Plane& plane, Vec3 point) {
    return point - plane.normal * (Dot(plane.normal, point) - plane.distance);
}

Vec3 ClosestPoint(const Triangle& triangle, Vec3 point) {
    const Plane plane = FromTriangle(triangle);
    const Vec3 inPlane = ClosestPoint(plane, point);
    // The offset from the plane is the same for all points of the triangle, so the edge point
    // nearest to `inPlane` is nearest to `point` too.
    return plane.normal != kZero && PointInTriangle(inPlane, triangle) ? inPlane
                                                                       : ClosestPointOnEdges(triangle, inPlane);
}

Vec3 ClosestPoint(Vec3 origin, Vec3 direction, Vec3 point) { return origin + Project(point - origin, direction); }

bool Raycast(const Plane& plane, const Ray& ray, RaycastResult& outResult) {
    outResult = {};
    const float approach = Dot(ray.direction, plane.normal);
    if (std::abs(approach) < kSmallestFloat) return false;

    // Solves Dot(normal, origin + t * direction) = distance. From height 5 straight down to a
    // plane at height 3, t = (3 - 5) / -1 = 2.
    const float t = (plane.distance - Dot(ray.origin, plane.normal)) / approach;
    outResult = {.point = ray.PointAt(t), .normal = Normalized(plane.normal), .t = t, .hit = true};
    return t >= 0;
}

bool Linetest(const Plane& plane, const Line& line, RaycastResult& raycast) {
    // Squaring drops the sign of `t`, which `Raycast` has already checked.
    return Raycast(plane, line.Ray(), raycast) && line.LengthSqr() >= Square(raycast.t);
}

bool Raycast(const Triangle& triangle, const Ray& ray, RaycastResult& outResult) {
    outResult = {};
    RaycastResult onPlane;
    if (!Raycast(FromTriangle(triangle), ray, onPlane)) return false;

    const Vec3 weights = Barycentric(onPlane.point, triangle);
    // Phrased as "not all in range" because comparisons with NaN are false: weights that are no
    // numbers count as a miss.
    if (!glm::all(glm::greaterThanEqual(weights, kZero)) || !glm::all(glm::lessThanEqual(weights, kOne))) return false;
    outResult = onPlane;
    return true;
}

bool Linetest(const Triangle& triangle, const Line& line, RaycastResult& raycast) {
    return Raycast(triangle, line.Ray(), raycast) && line.LengthSqr() >= Square(raycast.t);
}

bool Linetest(const Sphere& sphere, const Line& line, Vec3& closest) {
    closest = ClosestPoint(line, sphere.position);
    return Holds(sphere, closest);
}

bool TriangleSphere(const Triangle& triangle, const Sphere& sphere, Vec3& closest) {
    closest = ClosestPoint(triangle, sphere.position);
    return Holds(sphere, closest);
}

bool Intersects(const Line& line, const Capsule& capsule, Vec3& closest) {
    const Line axis{capsule.point0, capsule.point1};
    const Vec3 along = axis.Direction();

    // The segment's line comes nearest to the axis where it crosses the plane that holds the axis and their common
    // perpendicular. Parallel lines have no such plane, and are equally near all along their overlap.
    const Vec3 normal = Normalized(Cross(along, Cross(line.Direction(), along)));
    RaycastResult crossing;
    // The returned answer is ignored, since `hit` also covers a crossing beyond the segment's
    // ends.
    Linetest(Plane{normal, Dot(normal, axis.start)}, line, crossing);
    const Vec3 nearest = crossing.hit ? crossing.point : ClosestPoint(line, axis.start);
    return Linetest(Sphere{ClosestPoint(axis, nearest), capsule.radius}, line, closest);
}

bool Intersects(const Triangle& triangle, const Capsule& capsule, Vec3& closest) {
    const Line axis{capsule.point0, capsule.point1};
    RaycastResult crossing;
    Linetest(FromTriangle(triangle), axis, crossing);
    return TriangleSphere(triangle, {axis.FromDistanceClamped(crossing.t), capsule.radius}, closest);
}

bool Intersects(const Ray& ray, const Box& box, Intersections& intersections, float distance) {
    intersections = {};
    const Mat4 worldToLocal = glm::inverse(box.localToWorld);
    const Ray world{ray.origin, Normalized(ray.direction)};
    const Vec3 origin = TransformPoint(worldToLocal, world.origin);
    // Left at whatever length the box's scale gives it, so that `t` measures the same world
    // distance in both spaces.
    const Vec3 direction = TransformVector(worldToLocal, world.direction);
    if (glm::any(glm::isnan(origin))) return false;  // A box scaled to nothing.

    float enter = -kInfinity;
    float exit = kInfinity;
    for (int i = 0; i < 3; ++i) {
        // A zero component gives infinity: between the two faces the axis then sets no bound, and
        // outside them it rules the hit out.
        const float inverse = 1 / direction[i];
        // The sign makes this the face the ray leaves by. With size 2, a ray from x = -5 towards
        // +x enters at 4 and leaves at 6, and so does its mirror image from x = 5.
        const float farFace = Sign(inverse) * box.size[i] / 2;
        // A ray that runs within a face gives NaN here, which these leave out.
        enter = std::fmax(enter, (-farFace - origin[i]) * inverse);
        exit = std::fmin(exit, (farFace - origin[i]) * inverse);
    }
    if (enter > exit || enter >= distance || exit <= 0) return false;

    // `enter` is still infinite if the direction is zero, and `PointAt` would then multiply zero
    // by infinity.
    intersections.points[intersections.count++] = std::isinf(enter) ? world.origin : world.PointAt(enter);
    if (exit < distance) intersections.points[intersections.count++] = world.PointAt(exit);
    return true;
}

bool Intersects(const Triangle& triangle, const Box& box) {
    const Mat4 worldToLocal = glm::inverse(box.localToWorld);
    const Triangle local{TransformPoint(worldToLocal, triangle.a), TransformPoint(worldToLocal, triangle.b),
                         TransformPoint(worldToLocal, triangle.c)};
    if (glm::any(glm::isnan(local.a))) return false;

    const Vec3 extents = box.size / 2.0F;
    for (const Vec3& boxAxis : {kRight, kUp, kForward}) {
        if (IsSeparatedAlong(boxAxis, local, extents)) return false;
        for (const Vec3& edge : {local.b - local.a, local.c - local.b, local.a - local.c}) {
            // An edge parallel to the box axis gives a zero vector, along which nothing is
            // separated.
            if (IsSeparatedAlong(Cross(boxAxis, edge), local, extents)) return false;
        }
    }
    return true;
}

}  // namespace orvex::Geometry3D
