#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/navigation/nav_mesh_settings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

/// The walkable polygons of some triangles, and the searches over them. Its heights are good to a few centimetres.
class BakedNavMesh {
public:
    struct Spot {
        Vec3 position;
        unsigned polygon = 0;
    };

    /// One with nowhere to stand.
    BakedNavMesh();
    /// Takes three corners for each triangle. Throws when the ground is too large for the cell size.
    BakedNavMesh(std::span<const Vec3> corners, const NavMeshSettings& settings);
    ~BakedNavMesh();

    std::optional<Spot> Nearest(Vec3 position, float radius) const;
    /// Gives the corners of the way there, or as near as it gets, and says whether it arrives.
    bool FindPath(const Spot& from, const Spot& to, std::vector<Vec3>& corners) const;
    Vec3 Walk(const Spot& from, Vec3 to) const;

private:
    std::unique_ptr<dtNavMesh> m_mesh;
    std::unique_ptr<dtNavMeshQuery> m_query;  ///< Null with nowhere to stand.
};

}  // namespace engine
