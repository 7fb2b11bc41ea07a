/*
 * Gathers the triangles of the colliders on the calling thread and hands a list of its own to a
 * worker, so the scene may change while it bakes. The mesh is taken by the callback after the
 * work, or sooner by a caller of `Baked`, who blocks until it is there. `m_pending` names the one
 * bake that counts: a newer one replaces it, and the older result is dropped.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "engine/navigation/baked_nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/runtime.h"
#include "engine/system/worker_pool.h"

namespace engine {
namespace {

/// The most by which the baked mesh strays from the floor, up or down.
constexpr float kHeightDoubt = 0.25f;

PerRun<std::vector<NavMeshSurface*>> s_surfaces;

}  // namespace

DESCRIBE_TYPE(NavMeshSurface) {
    FIELD(m_sources);
    FIELD(m_layers);
    FIELD(m_includeInactive);
    FIELD_AS("m_agentRadius", m_settings.agentRadius);
    FIELD_AS("m_agentHeight", m_settings.agentHeight);
    FIELD_AS("m_stepHeight", m_settings.stepHeight);
    FIELD_AS("m_maxSlope", m_settings.maxSlope);
    FIELD_AS("m_cellSize", m_settings.cellSize);
    OPERATION(Bake);
}

/// Recast's work for one bake, which the worker hands over when it ends.
struct NavMeshSurface::PendingBake {
    std::mutex mutex;
    std::condition_variable ended;
    bool hasEnded = false;
    std::unique_ptr<BakedNavMesh> mesh;
    std::string failure;

    void Run(std::span<const Vec3> corners, const NavMeshSettings& settings) {
        // The slow work runs without the lock, which is held only for the handover. An exception
        // travels as text, to be reported by the surface in `FinishBaking`.
        std::unique_ptr<BakedNavMesh> baked;
        std::string why;
        try {
            baked = std::make_unique<BakedNavMesh>(corners, settings);
        } catch (const std::exception& fault) {
            why = fault.what();
        }
        const std::scoped_lock lock(mutex);
        mesh = std::move(baked);
        failure = std::move(why);
        hasEnded = true;
        ended.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex);
        // The flag covers a worker that ended before the wait began, as well as a wake-up without
        // cause.
        ended.wait(lock, [this] { return hasEnded; });
    }
};

// Defined here, since destroying the `unique_ptr` needs the whole of `BakedNavMesh`, which the
// header only declares.
NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

std::span<NavMeshSurface* const> NavMeshSurface::All() { return *s_surfaces; }

void NavMeshSurface::Check(Faults& faults) const {
    if (m_settings.cellSize <= 0) faults.push_back("m_cellSize must be above 0");
}

void NavMeshSurface::OnEnable() { s_surfaces->push_back(this); }
void NavMeshSurface::OnDisable() { std::erase(*s_surfaces, this); }

void NavMeshSurface::Bake() {
    auto pending = std::make_shared<PendingBake>();
    m_pending = pending;
    std::vector<Vec3> corners;
    // The list is assigned only when gathering has ended, so a fault midway passes no
    // half-gathered floor to the worker.
    Guarded(this, "baking", [&] { corners = GatherTriangles(); });
    const Ref<NavMeshSurface> self(this);
    Runtime::Workers().Run(
        [pending, corners = std::move(corners), settings = m_settings] { pending->Run(corners, settings); },
        [self, pending] {
            // By now the surface may be gone, have begun another bake, or have had this mesh taken
            // by `Baked`.
            if (self && self->m_pending == pending) self->FinishBaking();
        });
}

void NavMeshSurface::StartBaking() {
    if (!m_baked && !m_pending) Bake();
}

void NavMeshSurface::FinishBaking() {
    // Emptied first, so that the callback finds no match and does not finish the same bake twice.
    const std::shared_ptr<PendingBake> pending = std::exchange(m_pending, nullptr);
    pending->Wait();
    // A failed bake leaves an empty mesh, not null: `Baked` can always dereference it, and
    // `StartBaking` does not try again at every question.
    m_baked = pending->mesh ? std::move(pending->mesh) : std::make_unique<BakedNavMesh>();
    if (!pending->failure.empty()) Guarded(this, "baking", [&] { throw std::runtime_error(pending->failure); });
}

const BakedNavMesh& NavMeshSurface::Baked() {
    StartBaking();
    if (m_pending) FinishBaking();
    return *m_baked;
}

Vec3 NavMeshSurface::OnFloor(Vec3 point) const {
    std::array<RaycastHit, 4> buffer;
    // The ray starts above the point and goes as far below: for a height of 2 m it runs from 2.25
    // to 1.75.
    const Ray down{point + kUp * kHeightDoubt, kDown};
    for (const RaycastHit& hit :
         Physics::RaycastAll(down, buffer, 2 * kHeightDoubt, {m_layers, TriggerPolicy::Ignore})) {
        // Things with a body were not baked, so they are no floor, even when they lie on it. With
        // no other hit the point stays as it was.
        if (!hit.rigidbody) return hit.point;
    }
    return point;
}

std::vector<Vec3> NavMeshSurface::GatherTriangles() const {
    const Inactive inactive = m_includeInactive ? Inactive::Include : Inactive::Skip;
    std::vector<Vec3> corners;
    for (const Ref<Collider>& collider : m_sources == Sources::Scene ? FindComponents<Collider>(inactive)
                                                                     : GetComponentsInChildren<Collider>(inactive)) {
        const Object& object = collider->Owner();
        const bool solid = collider->IsEnabled() && !collider->IsTrigger() && m_layers.Contains(object.Layer());
        // Counts switched-off bodies too, so a movable thing does not become ground while its body
        // is inactive.
        const bool fixed = !object.GetComponentInParent<Rigidbody>(Inactive::Include);
        if (solid && fixed && object.GetScene() == Owner().GetScene()) collider->AppendTriangles(corners);
    }
    return corners;
}

}  // namespace engine
