/*
 * Builds paths through the same three corners, as straight lines and as a curve, and checks that a
 * fraction from 0 to 1 means distance covered rather than waypoints passed.
 */
#include "engine/animation/path.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::vector<Vec3> kCorners = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};

TEST(Path, ALineIsWalkedByDistanceAndCanClose) {
    const Path open(kCorners, {.type = PathType::Linear});
    EXPECT_FLOAT_EQ(open.Length(), 7);
    // Half of 7 is 3.5: the first edge of 3, then 0.5 up the second.
    EXPECT_LT(Distance(open.PointAt(0.5f), {3, 0.5f, 0}), 1e-5f);
    EXPECT_LT(Distance(open.DirectionAt(1), kUp), 1e-4f);

    const Path closed(kCorners, {.type = PathType::Linear, .closed = true});
    // The closing edge is the hypotenuse of 3 and 4, so 5 is added to 7.
    EXPECT_FLOAT_EQ(closed.Length(), 12);
    EXPECT_EQ(closed.PointAt(1), kCorners.front());
}

TEST(Path, ACurveMeetsItsWaypointsAtAnEvenSpeed) {
    const Path path(kCorners, {.samplesPerSegment = 40});
    for (int stop = 0; stop < 3; ++stop) {
        EXPECT_LT(Distance(path.PointAt(path.FractionAtStop(stop)), kCorners[stop]), 1e-4f);
    }
    EXPECT_GT(path.Length(), 7);
    for (float step = 0; step < 50; ++step) {
        // Equal steps of the fraction have to cover nearly equal distances, also around the bend.
        EXPECT_NEAR(Distance(path.PointAt(step / 50), path.PointAt((step + 1) / 50)), path.Length() / 50, 0.003f);
    }
}

TEST(Path, WithoutLengthItStaysPut) {
    // With no points, one point or coinciding points there is no length to divide by, so a
    // position must come back without using it.
    EXPECT_EQ(Path().PointAt(0.5f), kZero);
    EXPECT_EQ(Path({kUp}, {}).PointAt(0.5f), kUp);
    EXPECT_EQ(Path({kUp, kUp}, {.closed = true}).PointAt(0.5f), kUp);
}

}  // namespace
}  // namespace engine
