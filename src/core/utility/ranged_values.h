#pragma once

#include "core/prelude.h"
#include "engine/math/random.h"
#include "engine/reflection/described.h"

// Authored ranges, written `[min, max]` in content. Both ends belong to a range, and nothing here clamps.

namespace orvex {

struct RangedFloat {
    DECLARE_RECORD(RangedFloat);

    constexpr RangedFloat() = default;
    /// The ends may come in either order.
    constexpr RangedFloat(float min, float max) : m_min(std::min(min, max)), m_max(std::max(min, max)) {}

    float GetRandomValue(RandomSource& generator = GlobalRandom()) const { return generator.Range(m_min, m_max); }
    float GetRange() const { return m_max - m_min; }
    float GetLerp(float t) const { return LerpUnclamped(m_min, m_max, t); }
    /// 0 in a range of no width.
    float GetNormalizedValueInRange(float value) const { return m_min == m_max ? 0 : (value - m_min) / GetRange(); }
    bool IsValueInRange(float value) const { return value >= m_min && value <= m_max; }

    float m_min = 0;
    float m_max = 0;
};

struct RangedInt {
    DECLARE_RECORD(RangedInt);

    int GetRandomValue(RandomSource& generator = GlobalRandom()) const { return generator.Range(m_min, m_max + 1); }
    bool IsValueInRange(int value) const { return value >= m_min && value <= m_max; }

    int m_min = 0;
    int m_max = 0;
};

struct RangedVector3 {
    DECLARE_RECORD(RangedVector3);

    /// Draws x, then y, then z.
    Vec3 GetRandomValue(RandomSource& generator = GlobalRandom()) const;
    Vec3 GetRange() const { return m_max - m_min; }
    Vec3 GetLerp(float t) const { return LerpUnclamped(m_min, m_max, t); }

    Vec3 m_min;
    Vec3 m_max;
};

}  // namespace orvex
