#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/math/vector.h"

namespace engine {

/// `Quat()` is no rotation, and the constructor takes (w, x, y, z). `a * b` applies `b` in `a`'s frame.
using Quat = glm::quat;

/// A turn about `axis`, which may have any length; no rotation when it is zero.
inline Quat AngleAxis(float degrees, Vec3 axis) {
    const float length = Length(axis);
    if (length <= kTinyLength) return {};
    const float half = Radians(degrees) / 2;
    return {std::cos(half), axis * (std::sin(half) / length)};
}

/// Undoes a rotation of unit length.
inline Quat Inverse(Quat q) { return {q.w, -q.x, -q.y, -q.z}; }
inline float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

/// No rotation for a quaternion of no length.
inline Quat Normalized(Quat q) {
    const float length = std::sqrt(Dot(q, q));
    return length > kTinyLength ? q * (1 / length) : Quat();
}

/// Turns about Z, then X, then Y.
Quat FromEuler(Vec3 degrees);
inline Quat FromEuler(float x, float y, float z) { return FromEuler(Vec3(x, y, z)); }

/// Each angle is in [0, 360). Looking straight up or down, the roll reads 0 and the yaw holds the whole turn.
Vec3 ToEuler(Quat q);

struct AngleAndAxis {
    float degrees = 0;  ///< In [0, 360].
    Vec3 axis = kRight;
};
AngleAndAxis ToAngleAxis(Quat q);

/// Points +Z along `forward` with +Y as near to `up` as it can be; no rotation when `forward` is zero.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

/// The shortest turn from one direction to another; no rotation when either is zero.
Quat FromToRotation(Vec3 from, Vec3 to);

/// Degrees of the shortest turn between the two, in [0, 180].
float Angle(Quat a, Quat b);

/// The blends take the short way round. `Slerp` turns at an even rate; `Lerp` is cheaper.
Quat Slerp(Quat from, Quat to, float t);
Quat SlerpUnclamped(Quat from, Quat to, float t);
Quat Lerp(Quat from, Quat to, float t);
Quat LerpUnclamped(Quat from, Quat to, float t);
Quat RotateTowards(Quat current, Quat target, float maxDegrees);

/// The matrix that scales, then rotates, then moves.
Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale = kOne);

}  // namespace engine

/// Prints "(x, y, z, w)".
template <>
struct fmt::formatter<engine::Quat> : fmt::formatter<engine::Vec4> {
    template <class Context>
    auto format(const engine::Quat& q, Context& context) const {
        return fmt::formatter<engine::Vec4>::format(engine::Vec4(q.x, q.y, q.z, q.w), context);
    }
};
