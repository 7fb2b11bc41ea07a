#pragma once

#include <cstdint>

#include "engine/math/color.h"

namespace engine {

/// One live particle. Its position and velocity are in its system's simulation space.
struct Particle {
    Vec3 position;
    float remainingLifetime = 0;  ///< Seconds. At 0 the particle is not drawn, and the next step drops it.
    Vec3 velocity;
    float startLifetime = 0;
    Color startColor;
    float startSize = 0;           ///< The width in metres.
    float rotation = 0;            ///< Degrees, clockwise as the viewer sees it.
    float spin = 0;                ///< Degrees a second.
    std::uint32_t randomSeed = 0;  ///< Kept for life, and shared with no other live particle of the system.

    /// From 0 at birth to 1 at death.
    [[nodiscard]] float Age() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

}  // namespace engine
