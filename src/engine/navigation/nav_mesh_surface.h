#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/navigation/nav_mesh_settings.h"
#include "engine/scene/component.h"

namespace engine {

class BakedNavMesh;

/// Makes walkable ground of the solid, enabled colliders that have no body. It bakes when it is first asked about.
class NavMeshSurface : public Component {
    DECLARE_TYPE(NavMeshSurface, Component);

public:
    enum class Sources { Scene, Children };

    NavMeshSurface();
    ~NavMeshSurface() override;

    /// The enabled ones.
    static std::span<NavMeshSurface* const> All();

    /// Bakes anew, from the colliders as they are now. A failure is logged and leaves nowhere to stand.
    void Bake();
    const BakedNavMesh& Baked();
    /// Corrects the height of a point of the baked mesh to that of the collider beneath.
    Vec3 OnFloor(Vec3 point) const;

    void Check(Faults& faults) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    std::vector<Vec3> GatherTriangles() const;

    Sources m_sources = Sources::Scene;
    LayerMask m_layers = LayerMask::Everything();
    bool m_includeInactive = false;  ///< For ground that is switched off while it is far away.
    NavMeshSettings m_settings;

    std::unique_ptr<BakedNavMesh> m_baked;
};

}  // namespace engine
