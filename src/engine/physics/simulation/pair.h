#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/contact_point.h"

class btCollisionAlgorithm;
class btPersistentManifold;

namespace engine {
class Collider;
}

namespace engine::sim {

struct Fixture;

/// Two fixtures that are near each other and allowed to meet.
struct Pair {
    Fixture& Other(const Fixture& one) const { return *fixtures[fixtures[0] == &one]; }

    std::array<Fixture*, 2> fixtures{};
    std::array<size_t, 2> places{};  ///< In each fixture's list of pairs.
    bool isTrigger = false;
    bool isTouching = false;  ///< As last reported.
    uint64_t visitedInStep = 0;
    uint64_t enteredInStep = 0;
    int overlapIndex = -1;

    btCollisionAlgorithm* algorithm = nullptr;
    btPersistentManifold* manifold = nullptr;  ///< Set only while it holds points.
    Vec3 relativeVelocity;                     ///< The second's as seen from the first, before the solver.
};

/// Something to tell two colliders after a step. The contacts are as the first one sees them.
struct ContactEvent {
    enum class Phase { Enter, Stay, Exit };

    Phase phase = Phase::Enter;
    bool isTrigger = false;
    std::array<Collider*, 2> colliders{};
    Vec3 relativeVelocity;
    ContactPoints contacts;
};

}  // namespace engine::sim
