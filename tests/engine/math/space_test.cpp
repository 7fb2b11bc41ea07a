/*
 * Checks the conventions and edge cases of rotations, directions, planes and boxes. Rotations are
 * mostly judged by where they take a known direction, since several sets of angles can describe
 * one rotation. Where a result is not exact, vectors are compared by distance and rotations by the
 * angle between them.
 */
#include <gmock/gmock.h>

#include "engine/math/random.h"
#include "engine/math/shapes.h"

namespace engine {
namespace {

MATCHER_P(IsNear, expected, fmt::format("is near {}", expected)) {
    *result_listener << fmt::format("{}", arg);
    return Distance(arg, expected) < 1e-3F;
}

TEST(Space, PositiveAnglesTurnRightDownAndAnticlockwise) {
    EXPECT_THAT(FromEuler(0, 90, 0) * kForward, IsNear(kRight));
    EXPECT_THAT(FromEuler(90, 0, 0) * kForward, IsNear(kDown));
    EXPECT_THAT(FromEuler(0, 0, 90) * kRight, IsNear(kUp));
    // Roll takes right to up, pitch takes up to forward, and yaw takes forward back to right.
    // Another order would end elsewhere.
    EXPECT_THAT(FromEuler(90, 90, 90) * kRight, IsNear(kRight)) << "roll, then pitch, then yaw";
    EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, kUp), 90);
    EXPECT_FLOAT_EQ(SignedAngle(kForward, kLeft, kUp), -90);
}

TEST(Space, EulerAnglesReadBackWithinOneTurn) {
    EXPECT_THAT(ToEuler(FromEuler(-30, -90, 370)), IsNear(Vec3(330, 270, 10)));
    // With the pitch at 90, yaw and roll turn about the same axis, so only their combination can
    // be read back. It is given as yaw with no roll: 50 - 20 = 30 here, and 50 + 20 = 70 at -90.
    EXPECT_THAT(ToEuler(FromEuler(90, 50, 20)), IsNear(Vec3(90, 30, 0)));
    EXPECT_THAT(ToEuler(FromEuler(-90, 50, 20)), IsNear(Vec3(270, 70, 0)));
    for (float yaw = 0; yaw < 360; yaw += 7) EXPECT_THAT(ToEuler(FromEuler(25, yaw, 0)), IsNear(Vec3(25, yaw, 0)));
}

TEST(Space, RotationsSurviveEveryRoundTrip) {
    RandomSource random(1);
    for (int i = 0; i < 500; ++i) {
        const Quat q = random.Rotation();
        const auto [degrees, axis] = ToAngleAxis(q);
        EXPECT_LT(Angle(q, FromEuler(ToEuler(q))), 0.01F);
        EXPECT_LT(Angle(q, AngleAxis(degrees, axis)), 0.01F);
        // The factor of 3 shows that the forward direction need not have unit length.
        EXPECT_LT(Angle(q, LookRotation(q * kForward * 3.0F, q * kUp)), 0.01F);
        EXPECT_THAT(FromToRotation(axis, q * kUp) * axis, IsNear(q * kUp));
    }
}

TEST(Space, DegenerateDirectionsGiveUsableResults) {
    // A vector this short counts as having no direction and gives zero rather than a magnified
    // rounding error.
    EXPECT_EQ(Normalized(Vec3(1e-5F, 0, 0)), kZero);
    EXPECT_EQ(Angle(kZero, Vec3(-1, -1, -1)), 0);
    EXPECT_EQ(Project(kOne, kZero), kZero);
    EXPECT_EQ(LookRotation(kZero), Quat());
    EXPECT_EQ(FromToRotation(kZero, kUp), Quat());
    EXPECT_THAT(LookRotation(kUp) * kForward, IsNear(kUp));
    // Opposite directions leave the axis of the turn open; whichever is picked, the result must
    // still point down.
    EXPECT_THAT(FromToRotation(kUp, kDown) * kUp, IsNear(kDown));
    EXPECT_NEAR(Angle(Slerp(kRight, kLeft, 0.5F), kRight), 90, 1e-3);
}

TEST(Space, BlendsTakeTheShortWayAndStopAtTheTarget) {
    const Quat from = FromEuler(0, 10, 0);
    const Quat to = FromEuler(0, 330, 0);
    // From 10 to 330 the short way is 40 degrees back through 0, so the middle is 350. A step of
    // 15 reaches 355, and one of 41 stops exactly at the target.
    EXPECT_NEAR(ToEuler(Slerp(from, to, 0.5F)).y, 350, 1e-3);
    EXPECT_NEAR(ToEuler(Lerp(from, to, 0.5F)).y, 350, 1e-3);
    EXPECT_NEAR(ToEuler(RotateTowards(from, to, 15)).y, 355, 1e-3);
    EXPECT_EQ(RotateTowards(from, to, 41), to);
    // Direction and length blend separately: 45 degrees and a length of 2 give 1.4142 on both
    // axes. Below, 30 degrees with a length grown by 1 gives (1, 0, 1.732).
    EXPECT_THAT(Slerp(kForward, kRight * 3.0F, 0.5F), IsNear(Vec3(1.4142F, 0, 1.4142F)));
    EXPECT_THAT(RotateTowards(kForward, kRight * 3.0F, 30, 1), IsNear(Vec3(1, 0, 1.732F)));
    EXPECT_EQ(MoveTowards(kZero, kOne, 2), kOne);
}

TEST(Shapes, RaysFindPlanesAndBoxesOnlyAhead) {
    // The points lie a thousandth apart, so their cross product is tiny and must still yield a
    // proper normal.
    const Plane floor = Plane::FromPoints({0, 1, 0}, {0, 1, 1e-3F}, {1e-3F, 1, 0});
    EXPECT_TRUE(floor.IsInFront({0, 2, 0}));
    EXPECT_EQ(floor.Raycast({{0, 4, 0}, kDown}), 3.0F);
    EXPECT_FALSE(floor.Raycast({{0, 4, 0}, kUp}));
    EXPECT_FALSE(floor.Raycast({{0, 4, 0}, kRight}));

    // The second value is the half size, so the box starts at z = 4. A ray that starts inside hits
    // at 0.
    const Bounds box{{0, 0, 5}, kOne};
    EXPECT_EQ(box.Raycast({kZero, kForward}), 4.0F);
    EXPECT_EQ(box.Raycast({box.center, kLeft}), 0.0F);
    EXPECT_FALSE(box.Raycast({kZero, kBack}));
    EXPECT_FALSE(box.Raycast({{2, 0, 0}, kForward}));
}

TEST(Shapes, BoundsFollowTurnsAndMirroring) {
    Bounds box;
    box.Encapsulate(Vec3(2, 4, 6));
    // Mirroring puts y in -4 to 0, and the lift by 1 makes that -3 to 1. The turn takes z to x,
    // giving 0 to 6, and x to negative z, giving -2 to 0.
    const Bounds moved = box.Transformed(ComposeMatrix(kUp, FromEuler(0, 90, 0), {1, -1, 1}));
    EXPECT_THAT(moved.Min(), IsNear(Vec3(0, -3, -2)));
    EXPECT_THAT(moved.Max(), IsNear(Vec3(6, 1, 0)));
}

}  // namespace
}  // namespace engine
