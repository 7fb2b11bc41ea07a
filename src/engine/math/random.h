#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/math/quaternion.h"

namespace engine {

/// A stream of random numbers that its seed fixes on every machine. Floats include their maximum; integers exclude it.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) : m_state(seed) {}

    void Seed(std::uint64_t seed) { m_state = seed; }
    std::uint64_t Bits();

    /// In [0, 1].
    float Value();
    float Range(float min, float max);

    /// `min` when the range is empty.
    int Range(int min, int max);

    /// In [0, count); 0 when there is nothing to choose from.
    int Index(std::size_t count);

    /// Of or within the unit circle or sphere, evenly spread.
    Vec2 InsideCircle();
    Vec3 InsideSphere();
    Vec3 OnSphere();
    Quat Rotation();

    template <class List>
    void Shuffle(List& list) {
        for (std::size_t left = std::size(list); left > 1; --left) std::swap(list[left - 1], list[Index(left)]);
    }

private:
    std::uint64_t m_state;
};

/// The source behind the functions below, for the main thread only. Until it is seeded, it differs from run to run.
RandomSource& GlobalRandom();

inline void SeedRandom(std::uint64_t seed) { GlobalRandom().Seed(seed); }
inline float RandomValue() { return GlobalRandom().Value(); }
inline float RandomRange(float min, float max) { return GlobalRandom().Range(min, max); }
inline int RandomRange(int min, int max) { return GlobalRandom().Range(min, max); }
inline int RandomIndex(std::size_t count) { return GlobalRandom().Index(count); }
inline Vec2 RandomInsideCircle() { return GlobalRandom().InsideCircle(); }
inline Vec3 RandomInsideSphere() { return GlobalRandom().InsideSphere(); }
inline Vec3 RandomOnSphere() { return GlobalRandom().OnSphere(); }
inline Quat RandomRotation() { return GlobalRandom().Rotation(); }

}  // namespace engine
