/*
 * Narrows the base's test for room to spots that a complete nav mesh path reaches from the
 * player's feet. Paths are counted against a budget that the base resets in each frame of aiming.
 * Once it is spent, a flag tells the base's downward probing to stop and use the corner saved
 * here, if there is one.
 */
#include "engine/navigation/nav_mesh.h"
#include "player/locomotion/teleport/teleport_target_handler.h"

namespace orvex {

/// Accepts only spots to which the player could also walk.
class TeleportTargetHandlerNavMesh : public TeleportTargetHandler {
    DECLARE_TYPE(TeleportTargetHandlerNavMesh, TeleportTargetHandler);

public:
    bool IsValidDestination(Vec3 destination) override;

private:
    void SettleForNearestCorner();

    float m_navMeshSearchRadius = 2;  ///< Around the feet.
    float m_destinationNavMeshSearchRadius = 0.25F;
    int m_maxAmountOfPathCalculation = 2;  ///< In one frame.
    float m_heightTolerance = 0.1F;        ///< How far above the destination a path may end.

    NavMeshPath m_path;
};

DESCRIBE_TYPE(TeleportTargetHandlerNavMesh) {
    FIELD(m_navMeshSearchRadius);
    FIELD(m_destinationNavMeshSearchRadius);
    FIELD(m_maxAmountOfPathCalculation);
    FIELD(m_heightTolerance);
}

bool TeleportTargetHandlerNavMesh::IsValidDestination(Vec3 destination) {
    // The cheaper tests come first, so a spot that fails them costs none of the path budget.
    if (!Super::IsValidDestination(destination)) return false;
    if (!NavMesh::SamplePosition(destination, m_destinationNavMeshSearchRadius)) return false;

    const Vec3 feet = LocomotionTeleport->GetCharacterFeetPosition();
    NavMesh::CalculatePath(NavMesh::SamplePosition(feet, m_navMeshSearchRadius).value_or(feet), destination, m_path);
    if (++m_amountOfHeavyCalculation >= m_maxAmountOfPathCalculation) SettleForNearestCorner();
    // With a tolerance of 0.1, a path ending at height 1.3 is refused for a destination at 1.0;
    // one that ends lower passes.
    return m_path.status == NavMeshPathStatus::Complete &&
           (m_path.corners.empty() || m_path.corners.back().y - destination.y <= m_heightTolerance);
}

void TeleportTargetHandlerNavMesh::SettleForNearestCorner() {
    m_performanceCostTooHigh = true;
    const auto hasRoom = [this](Vec3 corner) { return Super::IsValidDestination(corner); };
    // Searches from the path's end, for the last corner with room. It asks `Super`, since this
    // class's own test would calculate further paths and overwrite the one being searched.
    const auto corner = std::find_if(m_path.corners.rbegin(), m_path.corners.rend(), hasRoom);
    if (corner != m_path.corners.rend()) m_alternativeValidDestination = *corner;
}

}  // namespace orvex
