#pragma once

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace engine {

/// Walks its object over the navigation mesh. It goes on from wherever the object is put.
class NavMeshAgent : public Component {
    DECLARE_TYPE(NavMeshAgent, Component);

public:
    bool IsOnNavMesh() const;
    /// Puts it on the mesh near that point and forgets its destination. With no mesh near, it goes to the point
    /// itself and says false.
    bool Warp(Vec3 position);
    /// Moves at once by a world offset, sliding along the mesh's edges.
    void Move(Vec3 offset);

    /// It walks there, or as near as it can, from the next frame on. False when there is no path at all.
    bool SetDestination(Vec3 destination);
    bool HasPath() const { return m_nextCorner < m_path.corners.size(); }
    void ResetPath();

    void SetSpeed(float metresPerSecond) { m_speed = metresPerSecond; }
    /// Whether it turns to face the way it walks.
    void SetUpdateRotation(bool turn) { m_updateRotation = turn; }

private:
    void OnFrame() override;
    void OnDisable() override { ResetPath(); }
    bool FindPath();

    float m_speed = 3.5f;
    float m_acceleration = 8;
    float m_angularSpeed = 120;  ///< Degrees a second.
    bool m_updateRotation = true;

    Vec3 m_destination;
    NavMeshPath m_path;
    size_t m_nextCorner = 0;
    Vec3 m_positionOnPath;  ///< Found anywhere else, it needs a new path.
    float m_currentSpeed = 0;
};

}  // namespace engine
