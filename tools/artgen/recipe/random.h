#pragma once

#include <cstdint>

namespace artgen {

/// Scrambles the bits of a number; neighbouring inputs give unrelated outputs.
constexpr std::uint32_t Hash(std::uint32_t x) {
    x = (x ^ (x >> 16)) * 0x7feb352dU;
    x = (x ^ (x >> 15)) * 0x846ca68bU;
    return x ^ (x >> 16);
}

/// A seeded sequence that is the same on every machine, so that the art is too.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_state(Hash(seed)) {}

    /// In [0, 1).
    float Next() { return static_cast<float>(Hash(m_state += 0x9e3779b9U) >> 8) / (1 << 24); }
    float Range(float low, float high) { return low + (high - low) * Next(); }
    /// In [-extent, extent).
    float Spread(float extent) { return Range(-extent, extent); }

private:
    std::uint32_t m_state;
};

}  // namespace artgen
