#pragma once

#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/task.h"

namespace engine {

enum class NavMeshPathStatus {
    Complete,
    Partial,  ///< It ends as near to the destination as one can get.
    Invalid,  ///< The start or the destination is off the mesh.
};

/// Reusing one saves allocating its corners again.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vec3> corners;  ///< From the start to the end, both included.
};

/// Questions to the walkable ground of all the enabled `NavMeshSurface`s. No path leads from one surface to another.
class NavMesh {
public:
    /// How far from the mesh the ends of a path, or an agent, may be and still count as on it.
    static constexpr float kSnapDistance = 1;

    /// The nearest walkable point within the radius.
    static std::optional<Vec3> SamplePosition(Vec3 position, float radius);
    /// False when the path is invalid.
    static bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);
    /// Where a short walk towards `to` ends, sliding along the edges; nothing when `from` is off the mesh.
    static std::optional<Vec3> Walk(Vec3 from, Vec3 to);

    /// Bakes, on workers, the surfaces that the next question would otherwise wait for, and ends when their meshes have
    /// arrived. Frames go on meanwhile.
    static Task<> Prepare();
};

}  // namespace engine
