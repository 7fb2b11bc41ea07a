/*
 * Each frame the agent gains speed and steps towards the next corner of its path through `Move`,
 * so the mesh bounds its steps as it does a caller's. It remembers where its own step left it;
 * found elsewhere a frame later, it seeks a new path to the same destination.
 */
#include "engine/navigation/nav_mesh_agent.h"

namespace engine {

DESCRIBE_TYPE(NavMeshAgent) {
    FIELD(m_speed);
    FIELD(m_acceleration);
    FIELD(m_angularSpeed);
    FIELD(m_updateRotation);
}

bool NavMeshAgent::IsOnNavMesh() const {
    return IsActiveAndEnabled() && NavMesh::SamplePosition(Owner().Position(), NavMesh::kSnapDistance);
}

bool NavMeshAgent::Warp(Vec3 position) {
    ResetPath();
    const std::optional<Vec3> onMesh = NavMesh::SamplePosition(position, NavMesh::kSnapDistance);
    Owner().SetPosition(onMesh.value_or(position));
    return onMesh.has_value();
}

void NavMeshAgent::Move(Vec3 offset) {
    const Vec3 position = Owner().Position();
    Owner().SetPosition(NavMesh::Walk(position, position + offset).value_or(position));
}

bool NavMeshAgent::SetDestination(Vec3 destination) {
    m_destination = destination;
    return FindPath();
}

void NavMeshAgent::ResetPath() {
    m_path.corners.clear();
    m_currentSpeed = 0;
}

bool NavMeshAgent::FindPath() {
    m_positionOnPath = Owner().Position();
    // Corner 0 is where it stands, so a path of fewer than two corners counts as none in
    // `HasPath`.
    m_nextCorner = 1;
    if (NavMesh::CalculatePath(m_positionOnPath, m_destination, m_path) && HasPath()) return true;
    m_currentSpeed = 0;
    return m_path.status != NavMeshPathStatus::Invalid;
}

void NavMeshAgent::OnFrame() {
    if (HasPath() && Owner().Position() != m_positionOnPath) FindPath();
    if (!HasPath()) return;

    m_currentSpeed = MoveTowards(m_currentSpeed, m_speed, m_acceleration * Time::Delta());
    const Vec3 toCorner = ProjectOnPlane(m_path.corners[m_nextCorner] - m_positionOnPath, kUp);
    const float stride = m_currentSpeed * Time::Delta();
    Move(ClampLength(toCorner, stride));
    // Read back, because `Move` may slide or stay put; the intended point would look like a push
    // next frame and set off a new search.
    m_positionOnPath = Owner().Position();
    if (m_updateRotation && Normalized(toCorner) != kZero) {
        Owner().SetRotation(RotateTowards(Owner().Rotation(), LookRotation(toCorner), m_angularSpeed * Time::Delta()));
    }
    if (Length(toCorner) <= stride && ++m_nextCorner == m_path.corners.size()) ResetPath();
}

}  // namespace engine
