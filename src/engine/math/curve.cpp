/*
 * Keeps keys sorted by time and evaluates by finding the two around a time and blending them with
 * a cubic. Every way of building a curve ends in `AddKey`, which upholds the order that the binary
 * search relies on.
 */
#include "engine/math/curve.h"

#include <algorithm>

namespace engine {
namespace {

float Slope(const Curve::Key& from, const Curve::Key& to) {
    return to.time == from.time ? 0 : (to.value - from.value) / (to.time - from.time);
}

/// The harmonic mean, level at a peak or a trough, keeps the curve between its keys.
float TangentBetween(float before, float after) {
    // Slopes of 1 and 3 give 1.5, nearer the gentler one. The test also keeps the division from
    // meeting a zero sum.
    return before * after <= 0 ? 0 : 2 * before * after / (before + after);
}

float Interpolate(const Curve::Key& from, const Curve::Key& to, float time) {
    // Must come before the arithmetic, which infinite tangents would turn into infinities or NaN.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rise = to.value - from.value;
    // The bends measure how far each tangent departs from the straight line. From (0, 0) to (1, 1)
    // with level tangents they are -1 and 1, so t = 0.25 gives 0.25 - 0.1875 * 0.5 = 0.15625.
    const float startBend = from.outTangent * span - rise;
    const float endBend = rise - to.inTangent * span;
    return from.value + rise * t + t * (1 - t) * LerpUnclamped(startBend, endBend, t);
}

}  // namespace

Curve::Curve(const std::vector<Key>& keys) {
    for (const Key& key : keys) AddKey(key);
}

Curve Curve::Smooth(std::span<const Vec2> points) {
    Curve curve;
    for (const Vec2& point : points) curve.AddKey({point.x, point.y});

    std::vector<Key>& keys = curve.m_keys;
    if (keys.size() < 2) return curve;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // At either end both indices pick the same stretch, so the end key takes that stretch's
        // own slope.
        const std::size_t before = std::max<std::size_t>(i, 1) - 1;
        const std::size_t after = std::min(i, keys.size() - 2);
        keys[i].inTangent = TangentBetween(Slope(keys[before], keys[before + 1]), Slope(keys[after], keys[after + 1]));
        keys[i].outTangent = keys[i].inTangent;
    }
    return curve;
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Slope({startTime, startValue}, {endTime, endValue});
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({Key{startTime, startValue}, Key{endTime, endValue}});
}

Curve Curve::Constant(float value) { return Linear(0, value, 1, value); }

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    // Finds the first key strictly later than `time`, so the span passed to `Interpolate` is not
    // zero, and of several keys at one time the last added wins.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin()) return m_keys.front().value;
    if (next == m_keys.end()) return m_keys.back().value;
    return Interpolate(*(next - 1), *next, time);
}

void Curve::AddKey(Key key) { m_keys.insert(std::ranges::upper_bound(m_keys, key.time, {}, &Key::time), key); }

}  // namespace engine
