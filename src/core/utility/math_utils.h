#pragma once

#include "core/prelude.h"
#include "engine/math/random.h"

namespace orvex::Utils {

inline constexpr float SqrtTwoOverTwo = 0.70710677F;

/// Zero counts as positive, and NaN as neither.
inline bool AreSameSign(float num1, float num2) { return (num1 >= 0 && num2 >= 0) || (num1 < 0 && num2 < 0); }
bool IsNaNOrInfinite(Vec3 value);

Vec2 CoordinatesOnUnitCircle(float degrees);
Vec2 RandomOnUnitCircle();
Vec3 RandomOnUnitSphere(RandomSource& generator);

struct IndexSpan {
    int start = 0;
    int num = 0;

    bool operator==(const IndexSpan&) const = default;
};

/// A run of about `span` indices around a random one. It always lies inside the range.
IndexSpan RandomSpan(int minInclusive, int maxExclusive, int span);

/// Each angle wrapped into [-180, 180].
Vec3 GetSmallestRotationValue(Vec3 eulerAngles);

/// Radians a second about the world axes, over the current frame or physics step. Zero for a turn of less than about
/// 3.6 degrees, and while time stands still.
Vec3 GetAngularVelocity(Quat previousRotation, Quat currentRotation);

}  // namespace orvex::Utils

namespace orvex::Extensions {

inline Vec3 Abs(Vec3 v) { return glm::abs(v); }

// The part of a rotation that turns about one world axis.
inline Quat GetXAxisRotation(Quat q) { return Normalized(Quat(q.w, q.x, 0, 0)); }
inline Quat GetYAxisRotation(Quat q) { return Normalized(Quat(q.w, 0, q.y, 0)); }
inline Quat GetZAxisRotation(Quat q) { return Normalized(Quat(q.w, 0, 0, q.z)); }

}  // namespace orvex::Extensions
