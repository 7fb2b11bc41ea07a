/*
 * Helpers for random directions, random index runs and rotations given as Euler angles or
 * quaternions.
 */
#include "core/utility/math_utils.h"

#include "engine/scene/time.h"

namespace orvex::Utils {

bool IsNaNOrInfinite(Vec3 value) { return glm::any(glm::isnan(value)) || glm::any(glm::isinf(value)); }

Vec2 CoordinatesOnUnitCircle(float degrees) { return {std::cos(Radians(degrees)), std::sin(Radians(degrees))}; }

Vec2 RandomOnUnitCircle() { return CoordinatesOnUnitCircle(RandomRange(0.0F, 360.0F)); }

Vec3 RandomOnUnitSphere(RandomSource& generator) {
    const float phi = generator.Value() * kTau;
    // Drawing the cosine evenly from -1 to 1 spreads points evenly over the sphere; an evenly
    // drawn angle would crowd them at the poles.
    const float theta = std::acos(1 - 2 * generator.Value());
    return {std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta)};
}

IndexSpan RandomSpan(int minInclusive, int maxExclusive, int span) {
    int start = RandomRange(minInclusive, maxExclusive) - span / 2;
    int num = span;
    if (start < minInclusive) {
        num += minInclusive - start;
        start = minInclusive;
    }
    if (start + num >= maxExclusive) start = Clamp(maxExclusive - num - 1, minInclusive, maxExclusive);
    // Cuts a span wider than the range: for 0, 3 and 10, a draw of 1 ends as start 0 and num 3.
    return {start, std::max(std::min(num, maxExclusive - start), 0)};
}

Vec3 GetSmallestRotationValue(Vec3 eulerAngles) {
    for (int axis = 0; axis < 3; ++axis) {
        const float angle = std::fmod(eulerAngles[axis], 360.0F);
        // Takes the short way round: 270 becomes -90, and -190 becomes 170.
        eulerAngles[axis] = std::abs(angle) > 180 ? angle - Sign(angle) * 360 : angle;
    }
    return eulerAngles;
}

Vec3 GetAngularVelocity(Quat previousRotation, Quat currentRotation) {
    constexpr float kTooSmallToMeasure = 0.99951171875F;
    const Quat turn = currentRotation * Inverse(previousRotation);
    // Also keeps the division below away from a sine near zero and a zero time step.
    if (std::abs(turn.w) > kTooSmallToMeasure || Time::Delta() == 0) return kZero;

    const float halfAngle = std::acos(std::abs(turn.w));
    return Vec3(turn.x, turn.y, turn.z) * (2 * Sign(turn.w) * halfAngle / (std::sin(halfAngle) * Time::Delta()));
}

}  // namespace orvex::Utils
