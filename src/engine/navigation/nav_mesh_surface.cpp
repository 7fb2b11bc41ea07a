#include "engine/navigation/nav_mesh_surface.h"

#include "engine/navigation/baked_nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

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

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

std::span<NavMeshSurface* const> NavMeshSurface::All() { return *s_surfaces; }

void NavMeshSurface::Check(Faults& faults) const {
    if (m_settings.cellSize <= 0) faults.push_back("m_cellSize must be above 0");
}

void NavMeshSurface::OnEnable() { s_surfaces->push_back(this); }
void NavMeshSurface::OnDisable() { std::erase(*s_surfaces, this); }

void NavMeshSurface::Bake() {
    m_baked = std::make_unique<BakedNavMesh>();
    Guarded(this, "baking", [&] { m_baked = std::make_unique<BakedNavMesh>(GatherTriangles(), m_settings); });
}

const BakedNavMesh& NavMeshSurface::Baked() {
    if (!m_baked) Bake();
    return *m_baked;
}

Vec3 NavMeshSurface::OnFloor(Vec3 point) const {
    std::array<RaycastHit, 4> buffer;
    const Ray down{point + kUp * kHeightDoubt, kDown};
    for (const RaycastHit& hit :
         Physics::RaycastAll(down, buffer, 2 * kHeightDoubt, {m_layers, TriggerPolicy::Ignore})) {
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
        const bool fixed = !object.GetComponentInParent<Rigidbody>(Inactive::Include);
        if (solid && fixed && object.GetScene() == Owner().GetScene()) collider->AppendTriangles(corners);
    }
    return corners;
}

}  // namespace engine
