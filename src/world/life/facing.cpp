/*
 * Turns objects each frame, one kind towards the player's camera and the other along an axis of a
 * target object. Both can hold single components, of the Euler angles or of the direction, through
 * the same helper. The camera is sought again each frame until it is found.
 */
#include "world/life/facing.h"

#include "engine/render/components/camera.h"
#include "player/rig/player.h"

namespace orvex {

namespace {

using FollowDirection = FollowRotation::FollowDirection;

// Value (10, 20, 30) with overrides (-1, 0, -1) gives (10, 0, 30), so 0 can be held but a negative
// can't.
Vec3 Overridden(Vec3 value, Vec3 overrides) {
    return glm::mix(value, overrides, glm::greaterThanEqual(overrides, kZero));
}

Vec3 PositiveAxisOf(FollowDirection direction) {
    // The comparisons rely on the enum's order: forward, up and right pairs, each with the
    // positive first.
    if (direction <= FollowDirection::Backward) return kForward;
    return direction <= FollowDirection::Down ? kUp : kRight;
}

bool IsNegative(FollowDirection direction) {
    return direction == FollowDirection::Backward || direction == FollowDirection::Down ||
           direction == FollowDirection::Left;
}

}  // namespace

DESCRIBE_TYPE(LookAtPlayer) { FIELD(m_axisConstraint); }

void LookAtPlayer::FindCamera() {
    if (Player::Instance && Player::Instance->Camera()) m_playerCameraTransform = Player::Instance->Camera()->Owner();
}

void LookAtPlayer::OnFrame() {
    if (!HasCameraTransform()) return FindCamera();
    Owner().LookAt(m_playerCameraTransform->Position());
    if (glm::any(glm::greaterThanEqual(m_axisConstraint, kZero)))
        Owner().SetEuler(Overridden(Owner().Euler(), m_axisConstraint));
}

DESCRIBE_TYPE(FollowRotation) {
    FIELD(m_followTarget).Required();
    FIELD(m_targetDirection);
    FIELD(m_thisDirection);
    FIELD(m_overrides);
    FIELD(m_useDamping);
    FIELD(m_dampingTime);
}

void FollowRotation::OnFrame() {
    Vec3 direction = m_followTarget->TransformDirection(PositiveAxisOf(m_targetDirection));
    if (IsNegative(m_targetDirection)) direction = -direction;

    const Vec3 axis = PositiveAxisOf(m_thisDirection);
    if (m_useDamping) {
        const Vec3 current = Owner().TransformDirection(axis);
        for (int i = 0; i < 3; ++i)
            direction[i] = SmoothDamp(current[i], direction[i], m_dampVelocity[i], m_dampingTime, Time::Delta());
    }
    // After the damping, so that held components are exact at once.
    direction = Overridden(direction, m_overrides);
    // FromToRotation starts from the unturned axis, so its result is the whole rotation and not a
    // step.
    axis == kForward ? Owner().SetForward(direction) : Owner().SetRotation(FromToRotation(axis, direction));
}

}  // namespace orvex
