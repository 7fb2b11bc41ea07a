#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/navigation/nav_mesh_settings.h"
#include "engine/scene/component.h"

namespace engine {

class BakedNavMesh;

/// Makes walkable ground of the solid, enabled colliders that have no body. It bakes on a worker, when it is first
/// asked about or told to.
class NavMeshSurface : public Component {
    DECLARE_TYPE(NavMeshSurface, Component);

public:
    enum class Sources { Scene, Children };

    NavMeshSurface();
    ~NavMeshSurface() override;

    /// The enabled ones.
    static std::span<NavMeshSurface* const> All();

    /// Bakes anew, from the colliders as they are now, on a worker; the mesh arrives with the worker's results, or as
    /// soon as it is asked for. A failure is logged and leaves nowhere to stand.
    void Bake();
    /// Bakes unless it has a mesh or is baking one.
    void StartBaking();
    bool IsBaking() const { return static_cast<bool>(m_pending); }
    /// Waits for a bake that is under way, and bakes when there is none.
    const BakedNavMesh& Baked();
    /// Corrects the height of a point of the baked mesh to that of the collider beneath.
    Vec3 OnFloor(Vec3 point) const;

    void Check(Faults& faults) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    std::vector<Vec3> GatherTriangles() const;
    /// Waits for the pending bake, and takes its mesh.
    void FinishBaking();

    struct PendingBake;

    Sources m_sources = Sources::Scene;
    LayerMask m_layers = LayerMask::Everything();
    bool m_includeInactive = false;  ///< For ground that is switched off while it is far away.
    NavMeshSettings m_settings;

    std::unique_ptr<BakedNavMesh> m_baked;
    std::shared_ptr<PendingBake> m_pending;  ///< Shared with the worker that bakes it.
};

}  // namespace engine
