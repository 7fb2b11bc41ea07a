/*
 * Moves and turns the rig around the player's head: each move measures where the head is and
 * shifts the rig so that the head ends up where it should.
 */
#include "player/locomotion/player_movement_controller_base.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/components/camera.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(PlayerMovementControllerBase) {
    FIELD(m_enableContinuousMovement);
    FIELD(m_useHandDirectionForMovement);
    FIELD(m_enableRotation);
    FIELD(m_smoothRotation);
    FIELD(m_rotationSpeedMultiplier);
    FIELD(m_movementSpeed);
    FIELD(m_hmdRotatesPlayer);
    FIELD(m_continuousNavMeshAgent).Required();
    FIELD(m_whichControllerToUse);
}

void PlayerMovementControllerBase::Move(float yRotation) {
    const Vec3 head = Head().Position();
    Owner().SetRotation(AngleAxis(yRotation, kUp));
    // Turning about the rig's origin swings the head too, so the rig shifts back by the
    // difference: with the rig at the origin and the head at (0, 0, 1), a turn of 180 takes the
    // head to (0, 0, -1), and the rig moves by (0, 0, 2).
    Owner().Translate(head - Head().Position());
    DesiredYRotation = yRotation;
}

void PlayerMovementControllerBase::Move(Vec3 position, float yRotation) {
    Move(yRotation);
    Move(position);
}

void PlayerMovementControllerBase::Move(Vec3 position) { Owner().Translate(position - StandingPoint()); }

Player& PlayerMovementControllerBase::Rig() const {
    // Looked up on first use and then kept. The search must find a Player, as the result is
    // dereferenced.
    if (!m_rig) m_rig = GetComponentInParent<Player>(Inactive::Include);
    return *m_rig;
}

Object& PlayerMovementControllerBase::Head() const { return Rig().Camera()->Owner(); }

Vec3 PlayerMovementControllerBase::StandingPoint() const {
    const Vec3 head = Head().Position();
    return {head.x, Owner().Position().y, head.z};
}

}  // namespace orvex
