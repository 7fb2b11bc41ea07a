#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

/// A function of time, cubic between its keys and level beyond them. With no keys it is 0.
class Curve {
public:
    /// Tangents are slopes. An infinite one makes its stretch a step that holds the earlier value.
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;

        bool operator==(const Key&) const = default;
    };

    Curve() = default;

    /// The keys may come in any order.
    explicit Curve(const std::vector<Key>& keys);

    /// Passes through the (time, value) points without corners, and without overshooting any of them.
    static Curve Smooth(std::span<const Vec2> points);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    static Curve Constant(float value);

    [[nodiscard]] float Evaluate(float time) const;

    /// In order of time.
    [[nodiscard]] const std::vector<Key>& Keys() const { return m_keys; }
    [[nodiscard]] bool IsEmpty() const { return m_keys.empty(); }
    [[nodiscard]] float EndTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }
    void AddKey(Key key);

    bool operator==(const Curve&) const = default;

private:
    std::vector<Key> m_keys;
};

}  // namespace engine
