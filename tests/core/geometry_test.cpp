/*
 * Checks the triangle, plane, capsule and box queries against small shapes whose answers can be
 * worked out by hand. Many queries return whether they hit and write details through an out
 * parameter. The tests reuse that parameter, so each expectation on it belongs to the call just
 * before. Most cases sit on or just beside a limit, so a changed comparison or tolerance shows up
 * here.
 */
#include <gmock/gmock.h>

#include "core/geometry/geometry_3d.h"
#include "engine/math/quaternion.h"

namespace orvex::Geometry3D {
namespace {

// Results within 1e-4 of the expected point count as equal, which leaves room for float rounding.
MATCHER_P(IsAt, expected, fmt::format("is at {}", expected)) {
    *result_listener << fmt::format("{}", arg);
    return Distance(arg, expected) < 1e-4F;
}

const Triangle kCorner{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};

TEST(Geometry, TriangleHoldsItsEdgesButNotTheirExtensions) {
    // Edges and corners count as inside: (1, 1, 0) lies on the slanted edge x + y = 2, and (0, 2,
    // 0) is a corner.
    for (const Vec3& p : {Vec3(0.5, 0.5, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 2, 0)}) {
        EXPECT_TRUE(PointInTriangle(p, kCorner)) << fmt::format("{}", p);
    }
    // The first four points are on the lines through the edges but past their ends, such as (3,
    // -1, 0), where x + y is still 2.
    for (const Vec3& p : {Vec3(3, -1, 0), Vec3(-1, 3, 0), Vec3(3, 0, 0), Vec3(0, -1, 0), Vec3(2, 2, 0)}) {
        EXPECT_FALSE(PointInTriangle(p, kCorner)) << fmt::format("{}", p);
    }
    EXPECT_THAT(ClosestPoint(kCorner, {0.5, 0.5, 3}), IsAt(Vec3(0.5, 0.5, 0)));
    // The projection (3, -1, 0) is outside, so the answer is clamped to the corner b.
    EXPECT_THAT(ClosestPoint(kCorner, {3, -1, 1}), IsAt(kCorner.b));
    // The weights come in the order a, b, c: 0.5 of b gives x = 1, and 0.25 of c gives y = 0.5.
    EXPECT_THAT(Barycentric({1, 0.5, 0}, kCorner), IsAt(Vec3(0.25, 0.5, 0.25)));
}

TEST(Geometry, TriangleOfAStillBladeHitsOnlyWhatItsEdgeTouches) {
    // Two equal corners leave a segment without area or normal. A sphere can still touch it, but a
    // ray through it reports no hit.
    const Triangle still{kZero, kUp, kUp};
    Vec3 closest;
    RaycastResult result;
    EXPECT_FALSE(PointInTriangle({5, 5, 5}, still));
    EXPECT_FALSE(TriangleSphere(still, {{5, 0.5, 0}, 1}, closest));
    EXPECT_TRUE(TriangleSphere(still, {{1, 0.5, 0}, 1}, closest));
    EXPECT_THAT(closest, IsAt(Vec3(0, 0.5, 0)));
    EXPECT_FALSE(Raycast(still, {{0, 0.5, -1}, kForward}, result));
}

TEST(Geometry, PlaneCastsReportCrossingsThatTheyDoNotAccept) {
    const Plane wall{kForward, 2};
    RaycastResult result;
    // The plane z = 2 lies behind this ray, so the cast is refused, yet t still holds the signed
    // distance.
    EXPECT_FALSE(Raycast(wall, {kZero, kBack}, result));
    EXPECT_EQ(result.t, -2);
    // The segment ends at z = 1, short of the plane, and the crossing point is still written.
    EXPECT_FALSE(Linetest(wall, {kZero, kForward}, result));
    EXPECT_THAT(result.point, IsAt(Vec3(0, 0, 2)));
    EXPECT_FALSE(Raycast(wall, {kZero, kUp}, result));
    EXPECT_FALSE(result.hit);

    // A segment that ends exactly on the triangle counts as a hit.
    EXPECT_TRUE(Linetest(kCorner, {{1, 0, -1}, {1, 0, 0}}, result));
    EXPECT_FALSE(Linetest(kCorner, {{1, 1.5, -1}, {1, 1.5, 1}}, result));
}

TEST(Geometry, CapsuleIsHitAlongItsAxisAndAtItsCaps) {
    // The radius extends the caps to y = 1.5 and y = -1.5, which the 1.4 and 1.6 cases below
    // straddle.
    const Capsule tall{{5, 1, 0}, {5, -1, 0}, 0.5};
    // Equal end points give an axis of zero length, so the capsule must act as a sphere.
    const Capsule ball{{5, 0, 0}, {5, 0, 0}, 0.5};
    Vec3 closest;
    EXPECT_TRUE(Intersects(Line{{0, -0.8, 0.4}, {9, -0.8, 0.4}}, tall, closest));
    EXPECT_THAT(closest, IsAt(Vec3(5, -0.8, 0.4)));
    EXPECT_FALSE(Intersects(Line{{0, 1.6, 0}, {9, 1.6, 0}}, tall, closest));
    EXPECT_TRUE(Intersects(Line{{5.4, -0.9, 0}, {5.4, -3, 0}}, tall, closest)) << "parallel to the axis";
    EXPECT_TRUE(Intersects(Line{kZero, {9, 0, 0}}, ball, closest));

    const auto levelAt = [](float y) { return Triangle{{0, y, -9}, {0, y, 9}, {9, y, 0}}; };
    EXPECT_TRUE(Intersects(levelAt(-1.4F), tall, closest));
    EXPECT_FALSE(Intersects(levelAt(-1.6F), tall, closest));
    EXPECT_TRUE(Intersects(levelAt(0.4F), ball, closest));
}

TEST(Geometry, BoxTestsWorkInTheBoxsOwnFrame) {
    const Box box{ComposeMatrix({0, 0, 5}, FromEuler(0, 90, 0), {4, 1, 1}), kOne};  // From z = 3 to z = 7.
    Intersections hits;
    ASSERT_TRUE(Intersects(Ray{kZero, kForward}, box, hits, 10));
    EXPECT_EQ(hits.count, 2);
    EXPECT_THAT(hits.points, testing::ElementsAre(IsAt(Vec3(0, 0, 3)), IsAt(Vec3(0, 0, 7))));
    // The ray starts inside the box. The entry point behind it is still reported, while the exit,
    // 3 ahead, is past the limit of 1.
    ASSERT_TRUE(Intersects(Ray{{0, 0, 4}, kForward}, box, hits, 1));
    EXPECT_EQ(hits.count, 1);
    EXPECT_THAT(hits.points[0], IsAt(Vec3(0, 0, 3)));
    EXPECT_FALSE(Intersects(Ray{kZero, kForward}, box, hits, 2.9F));
    EXPECT_FALSE(Intersects(Ray{kZero, kBack}, box, hits, 10));
    EXPECT_FALSE(Intersects(Ray{kUp, kForward}, box, hits, 10));

    EXPECT_TRUE(Intersects(Triangle{{-9, -9, 6.5}, {9, -9, 6.5}, {0, 9, 6.5}}, box));
    EXPECT_FALSE(Intersects(Triangle{{-9, -9, 7.5}, {9, -9, 7.5}, {0, 9, 7.5}}, box));
    // The bounds overlap, but the box's corner reaches x + y = 1 and the triangle's edge lies at
    // 1.1.
    EXPECT_FALSE(Intersects(Triangle{{0, 1.1, 5}, {1.1, 0, 5}, {3, 3, 5}}, box)) << "only an edge axis separates";
}

}  // namespace
}  // namespace orvex::Geometry3D
