/*
 * Checks the distances that figures report, negative inside, and the pixels that a canvas makes of
 * them.
 */
#include <gtest/gtest.h>

#include "artgen/images/canvas.h"

namespace artgen {
namespace {

TEST(Figure, MeasuresSignedDistance) {
    const Figure corner = Filled({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    EXPECT_FLOAT_EQ(corner.Distance({0.5f, 1.5f}), -0.5f);
    EXPECT_FLOAT_EQ(corner.Distance({1.5f, 1.25f}), 0.25f);
    // The centre goes from (2, 0) to (0, 2), then to (0, 4) with radius 2, so the point is 2 deep.
    EXPECT_NEAR(Circle(1, {2, 0}).Turned(90).Scaled(2).Distance({0, 4}), -2, 1e-5f);
    EXPECT_NEAR(Arc(1, 0, 270, 0.2f).Distance(Polar(200, 1)), -0.1f, 1e-5f);
    EXPECT_GT(Arc(1, 0, 270, 0.2f).Distance(Polar(315, 1)), 0.5f);
}

TEST(Canvas, DrawsUprightWithSoftEdgesAndNoDarkFringe) {
    const auto pixels = Canvas(8).Fill(Rectangle({2, 0.875f}, 0, {0, 1}), Hex(0xff8000)).Pixels();
    const auto row = [&](int y) { return std::vector<int>(&pixels[y * 32], &pixels[y * 32 + 4]); };
    EXPECT_EQ(row(0), (std::vector{255, 128, 0, 255}));
    EXPECT_EQ(row(3), (std::vector{255, 128, 0, 128}));
    // Fully transparent pixels keep the orange, so blending brings in no black.
    EXPECT_EQ(row(7), (std::vector{255, 128, 0, 0}));
}

}  // namespace
}  // namespace artgen
