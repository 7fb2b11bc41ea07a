#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/reflection/described.h"

namespace engine {

/// A blow that swings out to `strength` and dies away.
struct Punch {
    DECLARE_RECORD(Punch);

    Vec3 strength = kOne;
    int vibrations = 10;   ///< Swings a second; there is always at least one.
    float elasticity = 1;  ///< How far it swings to the other side, from 0 to 1.

    /// The offset at `fraction` of a punch that lasts `seconds`; zero at both ends.
    [[nodiscard]] Vec3 OffsetAt(float fraction, float seconds) const;
};

/// A rattle from side to side.
struct Shake {
    DECLARE_RECORD(Shake);

    Vec3 strength = kOne;   ///< The farthest reach on each axis.
    int vibrations = 10;    ///< Swings a second.
    float randomness = 90;  ///< Degrees by which a swing may miss the way straight back.
    bool fadeOut = true;
};

/// One random run of a shake.
class ShakePattern {
public:
    ShakePattern(const Shake& shake, float seconds);

    /// Zero at both ends.
    [[nodiscard]] Vec3 OffsetAt(float fraction) const;

private:
    std::vector<Vec3> m_turningPoints;
};

}  // namespace engine
