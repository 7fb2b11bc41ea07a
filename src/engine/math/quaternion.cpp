/*
 * Builds rotations from angles, axes and directions, takes them apart again, and blends between
 * them. Angles are in degrees at the interface. Degenerate input, such as parallel directions or a
 * rotation with no axis, is caught before it could lead to a division by zero.
 */
#include "engine/math/quaternion.h"

namespace engine {
namespace {

/// Below this cosine of the pitch, yaw and roll turn about the same axis.
constexpr double kGimbalLock = 1e-4;

/// A rounding error below zero must not read as almost a full turn.
float WrappedDegrees(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    return std::abs(degrees) < 1e-4F ? 0 : Repeat(degrees, 360);
}

}  // namespace

Quat FromEuler(Vec3 degrees) {
    // The rightmost factor acts first: roll, then pitch, then yaw. `ToEuler` relies on this order.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat q) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    const glm::dvec3 right = axes[0];
    const glm::dvec3 up = axes[1];
    const glm::dvec3 forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    // `level` is not negative, so the pitch stays within 90 degrees of level; -30 reads as 330.
    const float pitch = WrappedDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down leaves no heading in `forward`, so the whole turn is read from
    // `right` as yaw and roll is set to 0.
    if (level < kGimbalLock) return {pitch, WrappedDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, WrappedDegrees(std::atan2(forward.x, forward.z)), WrappedDegrees(std::atan2(right.y, up.y))};
}

AngleAndAxis ToAngleAxis(Quat q) {
    const Vec3 imaginary(q.x, q.y, q.z);
    const float sine = Length(imaginary);
    if (sine < 1e-8F) return {};
    return {Degrees(2 * std::atan2(sine, q.w)), imaginary / sine};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    const Vec3 side = Normalized(Cross(Normalized(up), z));
    // There is no side when `up` is parallel to `forward`; the turn from the default forward then
    // stands in, and `up` has no say.
    if (side == kZero) return FromToRotation(kForward, z);
    // A second pass, because the first loses its right angle when `up` is close to `forward`.
    const Vec3 y = Normalized(Cross(z, side));
    return Normalized(glm::quat_cast(Mat3(Cross(y, z), y, z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    const Vec3 axis = Normalized(ProjectOnPlane(Cross(a, b), a));
    if (axis != kZero) return AngleAxis(Angle(a, b), axis);
    // Parallel directions have no cross product to turn about: opposite ones take a half turn
    // about a perpendicular, equal ones no turn.
    return Dot(a, b) < 0 ? AngleAxis(180, Perpendicular(a)) : Quat();
}

float Angle(Quat a, Quat b) {
    if (a == b) return 0;
    const float degrees = ToAngleAxis(Inverse(a) * b).degrees;
    // A quaternion and its negative are the same rotation, so 350 degrees counts as 10.
    return std::min(degrees, std::abs(360 - degrees));
}

Quat Slerp(Quat from, Quat to, float t) { return SlerpUnclamped(from, to, Clamp01(t)); }
Quat SlerpUnclamped(Quat from, Quat to, float t) { return Normalized(glm::slerp(from, to, t)); }
Quat Lerp(Quat from, Quat to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

// Flipping the sign of `to` when the dot product is negative makes the blend take the shorter way.
Quat LerpUnclamped(Quat from, Quat to, float t) { return Normalized(from * (1 - t) + to * (t * Sign(Dot(from, to)))); }

Quat RotateTowards(Quat current, Quat target, float maxDegrees) {
    const float angle = Angle(current, target);
    // With 90 degrees to go and a limit of 30, this moves a third of the way. The test for 0 also
    // guards the division when the limit is negative.
    return angle == 0 || angle <= maxDegrees ? target : SlerpUnclamped(current, target, maxDegrees / angle);
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const Mat3 axes = glm::mat3_cast(rotation);
    // Scaling the rotated axes column by column means a point is scaled first, then rotated, then
    // moved.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace engine
