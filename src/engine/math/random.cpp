/*
 * Turns one 64-bit state word into numbers, points and rotations. Each of them draws through
 * Bits(), so a seed replays the same results only while the calls keep their order and number.
 */
#include "engine/math/random.h"

#include <random>

namespace engine {

// SplitMix64: one word of state, and neighbouring seeds give unrelated streams.
std::uint64_t RandomSource::Bits() {
    m_state += 0x9e3779b97f4a7c15;
    std::uint64_t bits = m_state;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

float RandomSource::Value() {
    // 24 bits are what a float holds exactly, and dividing by the largest such value makes 1
    // reachable.
    constexpr float kLargest24BitValue = 0xffffff;
    return static_cast<float>(Bits() >> 40) / kLargest24BitValue;
}

float RandomSource::Range(float min, float max) { return std::lerp(min, max, Value()); }

int RandomSource::Range(int min, int max) {
    // Widened because the span of two ints can overflow an int. A reversed range counts down:
    // Range(5, 2) gives 5, 4 or 3.
    const std::int64_t span = std::int64_t{max} - min;
    const std::int64_t steps =
        static_cast<std::int64_t>((Bits() >> 32) * static_cast<std::uint64_t>(std::abs(span)) >> 32);
    return static_cast<int>(span < 0 ? min - steps : min + steps);
}

int RandomSource::Index(std::size_t count) { return Range(0, static_cast<int>(count)); }

Vec2 RandomSource::InsideCircle() {
    const float angle = Range(0.0F, kTau);
    // Area grows with the radius squared, so without the root the points would crowd the centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomSource::InsideSphere() {
    const Vec3 direction = OnSphere();
    return direction * std::cbrt(Value());
}

Vec3 RandomSource::OnSphere() {
    // Bands of equal height on a sphere have equal area, so an even height spreads the points
    // evenly.
    const float height = Range(-1.0F, 1.0F);
    const float angle = Range(0.0F, kTau);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Quat RandomSource::Rotation() {
    const Quat aim = FromToRotation(kForward, OnSphere());
    return aim * AngleAxis(Range(0.0F, 360.0F), kForward);
}

RandomSource& GlobalRandom() {
    static RandomSource source(std::random_device{}());
    return source;
}

}  // namespace engine
