#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTau = 2 * kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }

/// Unlike std::clamp, this accepts limits in the wrong order: the lower one is tested first.
constexpr float Clamp(float value, float min, float max) { return value < min ? min : value > max ? max : value; }
constexpr int Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
constexpr float Clamp01(float value) { return Clamp(value, 0.0F, 1.0F); }

/// Zero counts as positive.
constexpr float Sign(float value) { return value >= 0 ? 1.0F : -1.0F; }
constexpr float Square(float value) { return value * value; }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

/// Where `value` lies between the two, in [0, 1]; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// A clamped blend that starts and ends at rest.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

inline float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

/// Halves go to the even neighbour.
inline float Round(float value) { return std::nearbyint(value); }
inline int RoundToInt(float value) { return static_cast<int>(std::lrint(value)); }
inline int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
inline int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

/// Equal to about six significant digits.
inline bool Approximately(float a, float b) {
    return a == b || std::abs(b - a) < 1e-6F * std::max(std::abs(a), std::abs(b));
}

/// Wraps `value` into [0, length); 0 when the length is not positive.
float Repeat(float value, float length);

/// Runs from 0 up to `length` and back down again as `value` grows.
float PingPong(float value, float length);

/// The shortest turn between two angles, in (-180, 180] degrees.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

/// One step of a critically damped spring that takes about `smoothTime` to arrive and never overshoots.
/// `velocity` carries the spring's state from call to call. A step of no time changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);

}  // namespace engine
