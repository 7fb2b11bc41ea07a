/*
 * Checks scalar helpers, curves, colours, gradients and random numbers, mainly at the points where
 * rounding, ordering or range limits matter. Most cases compare one call with a value worked out
 * by hand. Smoothing and random points are run many times instead, because what they promise
 * concerns a whole series of results.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/random.h"

namespace engine {
namespace {

TEST(Scalar, RoundsHalvesToEvenAndWrapsNegatives) {
    EXPECT_EQ(RoundToInt(2.5F), 2);
    EXPECT_EQ(RoundToInt(3.5F), 4);
    EXPECT_EQ(Round(-0.5F), 0);
    EXPECT_EQ(Repeat(-1, 3), 2);
    // Adding 360 to so small a negative number rounds to 360 itself, which lies outside the range,
    // so the result has to be 0.
    EXPECT_EQ(Repeat(-1e-9F, 360), 0);
    // The value climbs to 3 and comes back by the remaining 2, which leaves 1.
    EXPECT_EQ(PingPong(5, 3), 1);
    EXPECT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_EQ(DeltaAngle(180, 0), 180);
}

TEST(Scalar, SmoothingArrivesWithoutOvershootAtAnyFrameRate) {
    // The velocity is a copy that carries over from step to step within one run, so separate runs
    // do not affect each other.
    const auto afterOneSecond = [](int steps, float velocity, float maxSpeed) {
        float value = 0;
        for (int i = 0; i < steps; ++i) {
            value = SmoothDamp(value, 10, velocity, 0.5F, 1.0F / static_cast<float>(steps), maxSpeed);
            EXPECT_LE(value, 10);
        }
        return value;
    };
    EXPECT_NEAR(afterOneSecond(10, 0, kInfinity), afterOneSecond(120, 0, kInfinity), 1e-3);
    EXPECT_GT(afterOneSecond(90, 0, kInfinity), 9);
    // A starting speed of 500 would shoot past the target in the first step; the value must stop
    // at exactly 10.
    EXPECT_EQ(afterOneSecond(90, 500, kInfinity), 10);
    EXPECT_LE(afterOneSecond(90, 0, 2), 2);

    float velocity = 3;
    // With no time passed and no smoothing time, neither value nor velocity may change, and
    // nothing may be divided by zero.
    EXPECT_EQ(SmoothDamp(1, 10, velocity, 0, 0), 1);
    EXPECT_EQ(velocity, 3);
}

TEST(Curve, SortsItsKeysFollowsTangentsAndHoldsItsEnds) {
    // A key holds time, value, incoming and outgoing slope. Slopes of 0 at time 0 and 4 at time 2
    // make the curve t squared, hence 0.25 at 0.5. The keys are passed in the wrong order on
    // purpose.
    const Curve square({{2, 4, 4, 4}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(square.Evaluate(0.5F), 0.25F);
    EXPECT_EQ(square.Evaluate(-1), 0);
    EXPECT_EQ(square.Evaluate(9), 4);
    EXPECT_EQ(Curve().Evaluate(1), 0);
    EXPECT_FLOAT_EQ(Curve::Linear(1, 2, 3, 6).Evaluate(1.5F), 3);
    // An infinite outgoing slope makes a step: the first value holds until the next key is
    // reached.
    EXPECT_EQ(Curve({{0, 1, 0, kInfinity}, {1, 5, 0, 0}}).Evaluate(0.99F), 1);
}

TEST(Curve, AutomaticTangentsStayBetweenThePoints) {
    // The steep rise to 0.95 followed by a nearly flat stretch would push a plain smooth curve
    // above 1. The loop checks that this one neither exceeds 1 nor falls back.
    const Vec2 points[] = {{1, 1}, {0, 0}, {0.1F, 0.95F}, {0.5F, 1}};
    const Curve curve = Curve::Smooth(points);
    float previous = 0;
    for (float time = 0; time < 1; time += 0.01F) {
        EXPECT_THAT(curve.Evaluate(time), testing::AllOf(testing::Ge(previous), testing::Le(1)));
        previous = curve.Evaluate(time);
    }
    EXPECT_FLOAT_EQ(curve.Evaluate(0.1F), 0.95F);
}

TEST(Color, ConvertsBetweenItsForms) {
    for (const char* text : {"#ff8000ff", "#12c45680", "#2010f0ff", "#e010a000", "#777777ff"}) {
        const Color color = ParseColor(text).value();
        EXPECT_EQ(ToHex(FromHsv(ToHsv(color), color.a)), text);
        EXPECT_EQ(ToHex(FromLinear(ToLinear(color))), text);
    }
    // Six digits mean full opacity, as the colour made from hue, saturation and value has by
    // default.
    EXPECT_EQ(ParseColor("#FF0000"), FromHsv({0, 1, 1}));
    for (const char* text : {"", "ff0000", "#ff00", "#ff000g", "#-f0000", "#ff0000f"}) EXPECT_FALSE(ParseColor(text));
}

TEST(Gradient, BlendsBetweenUnsortedKeys) {
    const Gradient gradient({{1, kWhite}, {0.5F, kClear}});
    EXPECT_EQ(gradient.Evaluate(0), kClear);
    EXPECT_EQ(gradient.Evaluate(0.75F), kWhite * 0.5F);
    EXPECT_EQ(gradient.Evaluate(2), kWhite);
}

TEST(Random, RepeatsForASeedAndKeepsToItsRanges) {
    SeedRandom(7);
    const Vec3 first = RandomInsideSphere();
    SeedRandom(7);
    EXPECT_EQ(RandomInsideSphere(), first);

    std::set<int> seen;
    Vec3 sum;
    for (int i = 0; i < 4000; ++i) {
        // The upper bound is left out, so -1 to 2 yields -1, 0 and 1.
        seen.insert(RandomRange(-1, 2));
        const Vec3 point = RandomInsideSphere();
        ASSERT_LE(Length(point), 1.0001F);
        sum += point;
    }
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    // Points spread evenly through the sphere average out near its centre; a lean to one side
    // would show here.
    EXPECT_LT(Length(sum) / 4000, 0.03F);
    EXPECT_EQ(RandomIndex(0), 0);
}

}  // namespace
}  // namespace engine
