#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/raycast_hit.h"
#include "engine/physics/simulation/shape_queries.h"
#include "engine/physics/simulation/world.h"
#include "engine/scene/task.h"

namespace engine {

class Component;
class Mesh;
class Object;

/// Keeps the scene and the simulation in step, and tells components of their contacts. Not for use outside this folder.
class PhysicsScene {
public:
    PhysicsScene();

    static PhysicsScene& Get();

    sim::World& Simulation() { return m_world; }

    void Queue(Collider& collider);
    void Queue(Rigidbody& body);
    /// Takes up the changes of everything queued.
    void Synchronise();
    void Step(float seconds);

    /// Whether it is writing the bodies' poses to their objects.
    bool IsShowingBodies() const { return m_isShowingBodies; }
    /// The same for every collider of that mesh.
    std::shared_ptr<sim::CollisionMesh> Prepare(const Mesh& mesh);
    /// Makes on workers what the mesh colliders at or below `root` will need of their content's meshes: the trees of
    /// solid ones, the hulls of convex ones. For a scene about to come up, whose colliders would otherwise wait for
    /// them all in one frame. Ends once all has arrived.
    Task<> PrepareMeshes(const Object& root);

    bool stepsAutomatically = true;

private:
    struct PreparedMesh {
        std::weak_ptr<sim::CollisionMesh> mesh;
        /// Only for a mesh of the content: a scene that is loaded again would otherwise wait for its trees again.
        std::shared_ptr<sim::CollisionMesh> kept;
        uint64_t version = 0;
    };

    template <class Show>
    void ShowAwakeBodies(const Show& show);
    void Adopt(EntityId mesh, uint64_t version, std::shared_ptr<sim::CollisionMesh> prepared);
    void Interpolate();
    void UndoInterpolation();
    void Deliver(const sim::ContactEvent& event, size_t side);
    void AddReceivers(const Object& object, uint32_t hook);

    sim::World m_world;
    std::vector<Ref<Collider>> m_changedColliders;
    std::vector<Ref<Rigidbody>> m_changedBodies;
    std::vector<Ref<Component>> m_receivers;
    std::unordered_map<EntityId, PreparedMesh> m_meshes;
    float m_unsimulatedTime = 0;
    int m_unevenFrames = 0;  ///< In a row, whose length was not that of a step.
    bool m_isInterpolated = false;
    bool m_isShowingBodies = false;
    bool m_isReporting = false;
};

RaycastHit MakeHit(const sim::Fixture& fixture, const sim::ShapeHit& hit);

}  // namespace engine
