#pragma once

#include <memory>
#include <span>

#include "engine/math/vector.h"
#include "engine/navigation/nav_mesh_settings.h"

class dtNavMesh;

namespace engine {

/// Finds where an agent can stand on some triangles, three corners each; null for nowhere. Throws on failure.
std::unique_ptr<dtNavMesh> BakeNavMesh(std::span<const Vec3> corners, const NavMeshSettings& settings);

}  // namespace engine
