#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/body_settings.h"
#include "engine/physics/simulation/shape.h"

struct btDbvtNode;

namespace engine {
class Collider;
}

namespace engine::sim {

class Body;
struct Pair;

/// A collider as the simulation sees it. While it is in a world, it is changed through that world.
struct Fixture {
    explicit Fixture(Collider* owner) : owner(owner) {}
    ~Fixture();

    bool IsInWorld() const { return leaf != nullptr; }
    bool IsDynamic() const;
    bool Ignores(const Fixture& other) const;
    void SetIgnored(Fixture& other, bool ignore);
    /// What the solver pushes against: the body, or `anchor`.
    btCollisionObject& SolverObject();

    Collider* const owner;
    Shape shape;
    Body* body = nullptr;
    Pose offset;  ///< From the body; without one, from the world's origin.
    int layer = 0;
    bool isTrigger = false;
    SurfaceProperties surface;
    std::vector<Fixture*> ignored;  ///< Kept on both sides.

    btCollisionObject anchor;
    btDbvtNode* leaf = nullptr;
    std::vector<Pair*> pairs;
    int movedIndex = -1;
    bool needsNewPairs = false;
};

}  // namespace engine::sim
