#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

struct Vec2 {
    float x = 0, y = 0;
};

/// In the game's axes: +X right, +Y up, +Z forward.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    auto operator<=>(const Vec3&) const = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 Times(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalised(Vec3 a) { return Length(a) > 0 ? a * (1 / Length(a)) : Vec3{}; }

constexpr float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
inline float Sine(float degrees) { return std::sin(Radians(degrees)); }
inline float Cosine(float degrees) { return std::cos(Radians(degrees)); }
/// The point at an angle anticlockwise from +X.
inline Vec2 Polar(float degrees, float radius) { return {Cosine(degrees) * radius, Sine(degrees) * radius}; }

/// The blend of two numbers, points or colours; `t` is clamped to [0, 1].
template <class T>
constexpr T Mix(T a, T b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

/// Rises smoothly from 0 at `from` to 1 at `to`, which may be the smaller.
constexpr float Ramp(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace artgen
