/*
 * Checks the easing curves in two ways: a sweep over the whole enum for properties that they
 * share, and a table of single values that pins down the shape of some of them.
 */
#include "engine/animation/ease.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutJumpsAndStaysFiniteBeyond) {
    // Relies on InOutFlash being the last enumerator and on the values running from 0 without
    // gaps; a curve added after it would go untested.
    for (int index = 0; index <= static_cast<int>(Ease::InOutFlash); ++index) {
        SCOPED_TRACE(index);
        const auto ease = static_cast<Ease>(index);
        EXPECT_EQ(EvaluateEase(ease, 0), 0);
        EXPECT_EQ(EvaluateEase(ease, 1), 1);
        EXPECT_TRUE(std::isfinite(EvaluateEase(ease, 2.5f)));
        for (float step = 0; step < 1000; ++step) {
            ASSERT_NEAR(EvaluateEase(ease, step / 1000), EvaluateEase(ease, (step + 1) / 1000), 0.05f);
        }
    }
}

TEST(Ease, HasTheKnownValues) {
    // Unset gives the same 0.75 at the middle as OutQuad would. The rows at 1.5 show that t is not
    // clamped: OutQuad turns back down to 1 - 0.5 * 0.5 = 0.75.
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Unset, 0.5f, 0.75f},          {Ease::InCubic, 0.5f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutSine, 1 / 3.0f, 0.5f},     {Ease::OutBack, 0.58f, 1.1f},  {Ease::OutElastic, 0.15f, 1.3536f},
        {Ease::OutBounce, 6 / 11.0f, 0.75f}, {Ease::InExpo, 0.9f, 0.5f},    {Ease::OutFlash, 0.5f, 0.75f},
        {Ease::Linear, 1.5f, 1.5f},          {Ease::InQuad, 1.5f, 2.25f},   {Ease::OutQuad, 1.5f, 0.75f},
    };
    for (const auto& [ease, t, expected] : cases) {
        EXPECT_NEAR(EvaluateEase(ease, t), expected, 1e-3f) << static_cast<int>(ease);
    }
}

}  // namespace
}  // namespace engine
