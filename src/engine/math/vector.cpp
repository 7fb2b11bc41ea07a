/*
 * Measures angles, projects vectors, and moves, turns or smooths them towards a target. The 2D
 * forms lift their input into the z = 0 plane and call the 3D ones. Slerp and RotateTowards treat
 * direction and length separately, turning the first through TurnedDirection. SmoothDamp keeps its
 * state in the caller's `velocity`, which must be passed back unchanged at the next step.
 */
#include "engine/math/vector.h"

#include "engine/math/quaternion.h"

namespace engine {
namespace {

constexpr float kShortestSmoothTime = 1e-4F;

// The same limit as in Normalized, so a vector that passes here does not normalize to zero.
bool HasDirection(Vec3 v) { return Length(v) > kTinyLength; }

/// The unit direction of `from`, turned by `degrees` in the plane it shares with `to`.
Vec3 TurnedDirection(Vec3 from, Vec3 to, float degrees) {
    const Vec3 direction = Normalized(from);
    const Vec3 axis = Cross(direction, Normalized(to));
    // Parallel or opposite directions share no single plane and have no cross product to turn
    // about. Any perpendicular axis then serves, so a half turn goes round an arbitrary side.
    return AngleAxis(degrees, HasDirection(axis) ? axis : Perpendicular(direction)) * direction;
}

}  // namespace

float Angle(Vec2 from, Vec2 to) { return Angle(Vec3(from, 0), Vec3(to, 0)); }

float Angle(Vec3 from, Vec3 to) {
    if (LengthSquared(from) == 0 || LengthSquared(to) == 0) return 0;
    // The arc tangent keeps its precision near 0 and 180 degrees, where the arc cosine loses it.
    const glm::dvec3 a = from;
    // In doubles, the products of very long or very short float vectors neither overflow nor
    // vanish.
    const glm::dvec3 b = to;
    return static_cast<float>(glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b))));
}

float SignedAngle(Vec2 from, Vec2 to) { return SignedAngle(Vec3(from, 0), Vec3(to, 0), kForward); }

// Opposite vectors have a zero cross product, which Sign counts as positive, so they give 180 and
// not -180.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }

Vec3 Project(Vec3 v, Vec3 onto) {
    const float lengthSquared = LengthSquared(onto);
    // Below the smallest normal float the squared length has lost its precision or is zero, and
    // the division could blow up.
    return lengthSquared < std::numeric_limits<float>::min() ? kZero : onto * (Dot(v, onto) / lengthSquared);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }

Vec3 Perpendicular(Vec3 v) {
    const Vec3 direction = Normalized(v);
    if (direction == kZero) return kUp;
    // Up is a poor start for a nearly vertical vector: its projection would almost vanish, and
    // normalizing would magnify the error.
    return Normalized(ProjectOnPlane(std::abs(direction.y) < 0.9F ? kUp : kRight, direction));
}

Vec2 ClampLength(Vec2 v, float maxLength) { return Vec2(ClampLength(Vec3(v, 0), maxLength)); }

Vec3 ClampLength(Vec3 v, float maxLength) {
    // An infinite limit leaves `v` alone, which SmoothDamp relies on for its default speed.
    return LengthSquared(v) > maxLength * maxLength ? v / Length(v) * maxLength : v;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    return Vec2(MoveTowards(Vec3(current, 0), Vec3(target, 0), maxDistance));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const float distance = Distance(current, target);
    // A negative `maxDistance` moves away from the target, so the zero test is what keeps that
    // case from dividing by zero.
    if (distance == 0 || distance <= maxDistance) return target;
    return current + (target - current) / distance * maxDistance;
}

Vec3 Slerp(Vec3 from, Vec3 to, float t) { return SlerpUnclamped(from, to, Clamp01(t)); }

Vec3 SlerpUnclamped(Vec3 from, Vec3 to, float t) {
    // Without two directions there is no arc to follow, so the blend falls back to a straight
    // line.
    if (!HasDirection(from) || !HasDirection(to)) return LerpUnclamped(from, to, t);
    return TurnedDirection(from, to, Angle(from, to) * t) * LerpUnclamped(Length(from), Length(to), t);
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxDegrees, float maxLengthChange) {
    if (!HasDirection(current) || !HasDirection(target)) return MoveTowards(current, target, maxLengthChange);
    // The cap at the full angle stops the turn on the target instead of swinging past it.
    return TurnedDirection(current, target, std::min(maxDegrees, Angle(current, target))) *
           MoveTowards(Length(current), Length(target), maxLengthChange);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vec3 inSpace(velocity, 0);
    const Vec3 result = SmoothDamp(Vec3(current, 0), Vec3(target, 0), inSpace, smoothTime, deltaTime, maxSpeed);
    velocity = Vec2(inSpace);
    return Vec2(result);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0) return current;
    // Keeps the division below finite when the caller asks for no smoothing.
    smoothTime = std::max(smoothTime, kShortestSmoothTime);
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);

    // The exact solution, x(t) = (x0 + (v0 + w x0) t) e^(-w t), about a rest point that is kept within reach.
    const Vec3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    // With an offset of 1, no velocity, a smooth time of 1 and a step of 0.5, stiffness is 2,
    // decay 0.368 and drift 1. The new offset is 2 * 0.368 = 0.736 and the velocity -0.736.
    const Vec3 drift = (velocity + stiffness * offset) * deltaTime;
    // `current - offset` is the rest point, which differs from `target` only when the offset was
    // shortened.
    const Vec3 result = current - offset + (offset + drift) * decay;
    velocity = (velocity - stiffness * drift) * decay;

    // A positive product means that the step went past the target as seen from `current`. It then
    // ends on the target, at rest.
    if (Dot(target - current, result - target) <= 0) return result;
    velocity = kZero;
    return target;
}

}  // namespace engine
