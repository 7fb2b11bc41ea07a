#pragma once

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/math/scalar.h"

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kLeft{-1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kDown{0, -1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kBack{0, 0, -1};

/// A vector no longer than this has no direction.
inline constexpr float kTinyLength = 1e-5F;

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

inline float LengthSquared(Vec2 v) { return Dot(v, v); }
inline float LengthSquared(Vec3 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline float DistanceSquared(Vec3 a, Vec3 b) { return LengthSquared(a - b); }

/// Zero for a vector that has no direction.
inline Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > kTinyLength ? v / length : Vec2();
}
inline Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    return length > kTinyLength ? v / length : Vec3();
}

/// Closer together than `kTinyLength`. The `==` operator is exact.
inline bool Approximately(Vec3 a, Vec3 b) { return DistanceSquared(a, b) < kTinyLength * kTinyLength; }

inline Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }
inline Vec3 LerpUnclamped(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }
inline Vec4 LerpUnclamped(Vec4 from, Vec4 to, float t) { return from + (to - from) * t; }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vec4 Lerp(Vec4 from, Vec4 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

/// Mirrors `direction` in the plane with the given unit normal.
inline Vec3 Reflect(Vec3 direction, Vec3 normal) { return direction - 2 * Dot(direction, normal) * normal; }

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) { return Vec3(matrix * Vec4(vector, 0)); }

/// Degrees in [0, 180]; 0 when either vector is zero.
float Angle(Vec2 from, Vec2 to);
float Angle(Vec3 from, Vec3 to);

/// Positive from +X towards +Y.
float SignedAngle(Vec2 from, Vec2 to);

/// The whole angle between the two, negative when the turn runs against `axis`. They are not flattened first.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

/// The part of `v` along `onto`, which may have any length; zero when `onto` is zero.
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);

/// Some unit vector at right angles to `v`.
Vec3 Perpendicular(Vec3 v);

Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

/// Blends the direction along an arc and the length along a line.
Vec3 Slerp(Vec3 from, Vec3 to, float t);
Vec3 SlerpUnclamped(Vec3 from, Vec3 to, float t);

/// Turns by at most `maxDegrees`, and changes the length by at most `maxLengthChange`.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxDegrees, float maxLengthChange = 0);

/// See the scalar form.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);

}  // namespace engine

/// Prints "(x, y, z)"; a format such as `{:.2f}` applies to each component.
template <glm::length_t N>
struct fmt::formatter<glm::vec<N, float>> : fmt::formatter<float> {
    template <class Context>
    auto format(const glm::vec<N, float>& v, Context& context) const {
        for (glm::length_t i = 0; i < N; ++i) {
            context.advance_to(fmt::format_to(context.out(), "{}", i == 0 ? "(" : ", "));
            context.advance_to(fmt::formatter<float>::format(v[i], context));
        }
        return fmt::format_to(context.out(), ")");
    }
};
