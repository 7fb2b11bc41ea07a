#pragma once

namespace engine {

/// Who is to walk a navigation mesh, and how finely the floor is surveyed. Metres, unless noted.
struct NavMeshSettings {
    float agentRadius = 0.25f;
    float agentHeight = 1.6f;
    float stepHeight = 0.4f;
    float maxSlope = 45;      ///< Degrees.
    float cellSize = 0.125f;  ///< Halving it makes the baking four times as long.
};

}  // namespace engine
