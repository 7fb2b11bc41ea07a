/*
 * Runs the simulation in time with the frame loop and carries state both ways between scene
 * objects and the simulated world. Changed bodies and colliders wait in queues until `Synchronise`
 * hands them over, which happens ahead of a step and of each showing of poses. A step writes the
 * poses of awake bodies to their objects, then calls the contact hooks of both sides. Between
 * steps, poses may be shown part way and are put back later. Collision data is shared by mesh id
 * and version, and can be made on workers beforehand.
 */
#include "engine/physics/physics_scene.h"

#include <map>

#include "engine/content/project.h"
#include "engine/content/scene_loading.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation/collision_mesh.h"
#include "engine/render/assets/mesh.h"
#include "engine/scene/runtime.h"
#include "engine/system/worker_pool.h"

namespace engine {
namespace {

/// A change of the time scale upsets a frame or two, which is no reason to start lagging a step behind.
constexpr int kUnevenFramesToInterpolate = 3;
constexpr float kEvenFrameTolerance = 1e-3f;

// Indexed by the numeric value of an event's phase, so the order enter, stay, exit must match that
// enum, and each table of calls its table of hooks.
constexpr std::array kTriggerHooks{Hook::TriggerEnter, Hook::TriggerStay, Hook::TriggerExit};
constexpr std::array kTriggerCalls{&Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
constexpr std::array kCollisionHooks{Hook::CollisionEnter, Hook::CollisionStay, Hook::CollisionExit};
constexpr std::array kCollisionCalls{&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                     &Component::OnCollisionExit};

PerRun<PhysicsScene> s_scene;

/// What the colliders of one mesh need of it.
struct MeshNeeds {
    const Mesh* mesh = nullptr;
    bool triangles = false;
    bool hull = false;
    bool simpleHull = false;
};

void GatherMeshes(const Object& object, std::map<EntityId, MeshNeeds>& needs) {
    for (const Component* component : object.Components()) {
        const auto* collider = Cast<MeshCollider>(component);
        const Mesh* mesh = collider ? collider->SharedMesh().Get() : nullptr;
        // Only a content mesh's data is kept beyond the colliders that use it.
        if (!mesh || mesh->Path().empty() || mesh->Data().indices.empty()) continue;
        // Needs add up per mesh: a solid collider and a convex one that share it leave one entry
        // with `triangles` and a hull flag both set.
        MeshNeeds& need = needs[mesh->Id()];
        need.mesh = mesh;
        const bool isSolid = !collider->IsConvex() && !collider->IsTrigger();
        need.triangles |= isSolid;
        need.hull |= !isSolid && !collider->IsHullSimple();
        need.simpleHull |= !isSolid && collider->IsHullSimple();
    }
    for (const Object* child : object.Children()) GatherMeshes(*child, needs);
}

Task<> AwaitMeshes(std::shared_ptr<std::size_t> remaining) {
    while (*remaining > 0) co_await NextFrame();
}

const bool s_preparesScenes =
    (AddScenePreparer([](const Object& root) { return PhysicsScene::Get().PrepareMeshes(root); }), true);

bool HearsStay(const sim::Fixture& fixture) {
    const uint32_t hooks = fixture.owner->Owner().Hooks() | (fixture.body ? fixture.body->owner->Owner().Hooks() : 0);
    return (hooks & (Hook::TriggerStay | Hook::CollisionStay)) != 0;
}

// Events are stored as side 0 sees them. For side 1 a normal of (0, 1, 0) becomes (0, -1, 0) and
// the velocity flips too, while the points stay.
Collision CollisionSeenBy(const sim::ContactEvent& event, size_t side) {
    const float sign = side == 0 ? 1 : -1;
    Collider* other = event.colliders[1 - side];
    Collision collision{other, other->AttachedRigidbody(), event.colliders[side], event.relativeVelocity * sign};
    for (const ContactPoint& contact : event.contacts) collision.contacts.Add({contact.point, contact.normal * sign});
    return collision;
}

}  // namespace

PhysicsScene::PhysicsScene() : m_world(ProjectSettings::Get().collisions, HearsStay) {
    Runtime::AddSystem(Stage::DeliverResults, [this] { UndoInterpolation(); });
    Runtime::AddSystem(Stage::Simulate, [this] {
        m_unsimulatedTime -= Time::PhysicsStep();
        if (stepsAutomatically) Step(Time::PhysicsStep());
    });
    Runtime::AddSystem(Stage::AfterPhysics, [this] { Interpolate(); });
}

PhysicsScene& PhysicsScene::Get() { return *s_scene; }

void PhysicsScene::Queue(Collider& collider) { m_changedColliders.emplace_back(collider); }
void PhysicsScene::Queue(Rigidbody& body) { m_changedBodies.emplace_back(body); }

void PhysicsScene::Synchronise() {
    // A body that puts its object back queues what lies below it.
    for (size_t i = 0; i < m_changedBodies.size(); ++i) {
        // Goes by index because this call can append to the very vector being walked, which would
        // invalidate iterators.
        if (Rigidbody* body = m_changedBodies[i].Get()) body->Synchronise(*this);
    }
    m_changedBodies.clear();
    // Bodies come first because showing one moves the colliders below it, and those must be in
    // this queue by now.
    for (const Ref<Collider>& collider : m_changedColliders) {
        if (collider) collider->Synchronise(*this);
    }
    m_changedColliders.clear();
}

template <class Show>
void PhysicsScene::ShowAwakeBodies(const Show& show) {
    m_isShowingBodies = true;
    for (sim::Body* body : m_world.AwakeBodies()) show(*body->owner, *body);
    // Runs with the flag still up, so a body that moves because one above it was put back counts
    // as dragged too.
    Synchronise();
    m_isShowingBodies = false;
}

void PhysicsScene::Step(float seconds) {
    if (m_isReporting) throw std::logic_error("The physics cannot be stepped from within a contact hook");
    // Written this way round so that NaN is turned away as well.
    if (!(seconds > 0)) return;
    Synchronise();
    m_world.Step(seconds);
    ShowAwakeBodies([](Rigidbody& owner, const sim::Body& body) { owner.Show(body.pose); });

    m_isReporting = true;
    for (const sim::ContactEvent& event : m_world.Events()) {
        // An earlier hook may have switched one off. Its memory lasts until the end of the frame.
        if (!event.colliders[0]->m_isSimulated || !event.colliders[1]->m_isSimulated) continue;
        Deliver(event, 0);
        Deliver(event, 1);
    }
    m_isReporting = false;
}

void PhysicsScene::Interpolate() {
    const float step = Time::PhysicsStep();
    // With a step of 0.02 s, 0.015 s left over, one step run and a frame of 0.01 s, this gives
    // 0.015 - 0.02 + 0.01 = 0.005 s, so bodies are shown a quarter of the way from their previous
    // pose to the latest.
    m_unsimulatedTime = Clamp(m_unsimulatedTime + Time::Delta(), 0.f, step);
    // A frame of zero length leaves the count alone, while a single even frame resets it. It stops
    // at the limit, which the test below compares for equality.
    if (Time::Delta() > 0) {
        const bool even = std::abs(Time::Delta() - step) <= step * kEvenFrameTolerance;
        m_unevenFrames = even ? 0 : std::min(m_unevenFrames + 1, kUnevenFramesToInterpolate);
    }
    m_isInterpolated = m_unevenFrames == kUnevenFramesToInterpolate && stepsAutomatically && step > 0;
    if (!m_isInterpolated) return;
    // A pose written by game code must be taken up first, or showing would overwrite it and record
    // the result as agreed.
    Synchronise();
    ShowAwakeBodies([share = m_unsimulatedTime / step](Rigidbody& owner, const sim::Body& body) {
        if (!owner.Interpolates()) return;
        owner.Show({Lerp(body.previousPose.position, body.pose.position, share),
                    Lerp(body.previousPose.rotation, body.pose.rotation, share)});
    });
}

// Puts the latest simulated poses back in place of the in-between ones. Does nothing unless the
// last `Interpolate` went ahead.
void PhysicsScene::UndoInterpolation() {
    if (!std::exchange(m_isInterpolated, false)) return;
    Synchronise();
    ShowAwakeBodies([](Rigidbody& owner, const sim::Body& body) {
        if (owner.Interpolates()) owner.Show(body.pose);
    });
}

void PhysicsScene::Deliver(const sim::ContactEvent& event, size_t side) {
    const Collider& own = *event.colliders[side];
    Collider& other = *event.colliders[1 - side];
    const auto phase = static_cast<size_t>(event.phase);
    const uint32_t hook = (event.isTrigger ? kTriggerHooks : kCollisionHooks)[phase];
    // One shared list, filled before any call, so that hooks may add or remove components while it
    // is walked. Calls of `Deliver` must not nest, which the check in `Step` prevents.
    m_receivers.clear();
    AddReceivers(own.Owner(), hook);
    const sim::Body* body = own.Fixture().body;
    // Skipped when collider and body share an object, whose components would otherwise hear of the
    // contact twice.
    if (body && &body->owner->Owner() != &own.Owner()) AddReceivers(body->owner->Owner(), hook);

    for (const Ref<Component>& receiver : m_receivers) {
        // Asked again before each call, as the one before may have destroyed or switched off any
        // of these.
        if (!receiver || !receiver->Owner().IsActive() || !own.IsAlive() || !other.IsAlive()) continue;
        Component& component = *receiver;
        Guarded(&component, "a contact hook", [&] {
            event.isTrigger ? (component.*kTriggerCalls[phase])(other)
                            : (component.*kCollisionCalls[phase])(CollisionSeenBy(event, side));
        });
    }
}

void PhysicsScene::AddReceivers(const Object& object, uint32_t hook) {
    if ((object.Hooks() & hook) == 0) return;
    for (Component* component : object.Components()) {
        if (component->IsCreated() && (component->GetType().Hooks() & hook) != 0) m_receivers.emplace_back(component);
    }
}

// A changed version gets new data, while colliders that hold the old keep it alive through their
// own pointers. For a mesh without a path the entry holds only a weak pointer, so the data goes
// with its last user.
std::shared_ptr<sim::CollisionMesh> PhysicsScene::Prepare(const Mesh& mesh) {
    PreparedMesh& entry = m_meshes[mesh.Id()];
    std::shared_ptr<sim::CollisionMesh> prepared = entry.mesh.lock();
    if (!prepared || entry.version != mesh.Version()) {
        prepared = std::make_shared<sim::CollisionMesh>(mesh.Data());
        entry = {.mesh = prepared, .kept = mesh.Path().empty() ? nullptr : prepared, .version = mesh.Version()};
    }
    return prepared;
}

Task<> PhysicsScene::PrepareMeshes(const Object& root) {
    std::map<EntityId, MeshNeeds> needs;
    GatherMeshes(root, needs);
    // Neither this counter nor `m_meshes` is guarded, so the second callback given to `Run` must
    // come on the thread that waits.
    auto remaining = std::make_shared<std::size_t>(0);
    for (const auto& [id, need] : needs) {
        const auto known = m_meshes.find(id);
        // Taken now and stored by `Adopt`: should the mesh go from version 3 to 4 meanwhile,
        // `Prepare` sees the mismatch and makes new data.
        const uint64_t version = need.mesh->Version();
        if (known != m_meshes.end() && !known->second.mesh.expired() && known->second.version == version) continue;
        auto prepared = std::make_shared<sim::CollisionMesh>(need.mesh->Data());
        ++*remaining;
        Runtime::Workers().Run(
            [prepared, triangles = need.triangles, hull = need.hull, simpleHull = need.simpleHull] {
                // Whatever this leaves undone is made when first needed, as for any mesh.
                try {
                    if (triangles) prepared->Triangles();
                    if (hull) prepared->HullPoints();
                    if (simpleHull) prepared->SimpleHullPoints();
                } catch (const std::exception&) {
                }
            },
            [prepared, id, version, remaining] {
                --*remaining;
                Get().Adopt(id, version, prepared);
            });
    }
    return AwaitMeshes(remaining);
}

void PhysicsScene::Adopt(EntityId mesh, uint64_t version, std::shared_ptr<sim::CollisionMesh> prepared) {
    PreparedMesh& entry = m_meshes[mesh];
    if (!entry.mesh.expired() && entry.version == version) return;  // A collider needed it sooner.
    // Kept without asking for a path, since `GatherMeshes` lets through only meshes that have one.
    entry = {.mesh = prepared, .kept = prepared, .version = version};
}

RaycastHit MakeHit(const sim::Fixture& fixture, const sim::ShapeHit& hit) {
    return {fixture.owner,   fixture.body ? fixture.body->owner : nullptr, hit.point, hit.normal, hit.distance,
            hit.textureCoord};
}

}  // namespace engine
