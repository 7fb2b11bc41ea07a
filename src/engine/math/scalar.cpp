/*
 * Wraps cyclic values and moves numbers and angles towards a target. The angle functions build on
 * DeltaAngle, and so on Repeat; the smoothing runs the vector spring along X.
 */
#include "engine/math/scalar.h"

#include "engine/math/vector.h"

namespace engine {

float Repeat(float value, float length) {
    if (length <= 0) return 0;
    // The remainder keeps the sign of `value`: for -30 and 360 it is -30, which the next line
    // lifts to 330.
    float wrapped = std::fmod(value, length);
    if (wrapped < 0) wrapped += length;
    // A tiny negative remainder rounds up to the length itself.
    return wrapped >= length || wrapped == 0 ? 0 : wrapped;
}

// With a length of 3, a value of 5 wraps to 5 within 6, lies 2 from the middle, and gives 1.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Arrival returns `target` as given, so from 350 to 10 the result can jump by a whole turn.
    return std::abs(delta) <= maxDelta ? target : current + Sign(delta) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vec3 alongX = kRight * velocity;
    const Vec3 result = SmoothDamp(Vec3(current, 0, 0), Vec3(target, 0, 0), alongX, smoothTime, deltaTime, maxSpeed);
    velocity = alongX.x;
    return result.x;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Aims at the equivalent angle within half a turn, so 350 heads for 370 when the target is 10.
    // The result is not wrapped.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace engine
