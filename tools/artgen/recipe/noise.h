/*
 * Makes repeatable noise from seeded random values at the corners of a unit grid, blended along X,
 * Y and Z with `Ramp` so that neighbouring cells join smoothly.
 */
#pragma once

#include "artgen/recipe/random.h"
#include "artgen/recipe/vector.h"

namespace artgen {

/// Smooth noise in [-1, 1] with features about one unit across.
inline float Noise(Vec3 p, std::uint32_t seed = 0) {
    const Vec3 cell{std::floor(p.x), std::floor(p.y), std::floor(p.z)};
    const auto corner = [&](int x, int y, int z) {
        const auto index = [](float base, int step) {
            // Goes through int because converting a negative float straight to unsigned is
            // undefined; -1 wraps to 0xffffffff.
            return static_cast<std::uint32_t>(static_cast<int>(base) + step);
        };
        return Random(index(cell.x, x) + Hash(index(cell.y, y) + Hash(index(cell.z, z) + Hash(seed)))).Spread(1);
    };
    const auto line = [&](int y, int z) { return Mix(corner(0, y, z), corner(1, y, z), Ramp(0, 1, p.x - cell.x)); };
    const auto plane = [&](int z) { return Mix(line(0, z), line(1, z), Ramp(0, 1, p.y - cell.y)); };
    return Mix(plane(0), plane(1), Ramp(0, 1, p.z - cell.z));
}

/// Three octaves of `Noise`.
inline float RoughNoise(Vec3 p, std::uint32_t seed = 0) {
    // The weights 4, 2 and 1 add up to 7, which keeps the sum in [-1, 1].
    return (Noise(p, seed) * 4 + Noise(p * 2.1f, seed + 1) * 2 + Noise(p * 4.3f, seed + 2)) / 7;
}

}  // namespace artgen
