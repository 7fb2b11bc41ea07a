/*
 * Keeps a capsule under the player's head, measures the floor beneath it and lowers the rig when
 * that floor lies a ledge below. FollowHead casts down from the neck and gives the distance to
 * UpdateCollider; a deep enough gap starts Drop, whose blink calls Land to move the rig by
 * teleport. Clearing m_trackingEnabled stops the following, as a drop does for its duration, while
 * the physics step goes on testing the capsule against the play area's walls.
 */
#include "player/rig/player_body.h"

#include <algorithm>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/types/layers.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/locomotion/teleport/teleport_target_handler.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"

namespace orvex {

DESCRIBE_TYPE(PlayerBody) {
    FIELD(m_defaultBodyHeight);
    FIELD(m_acceptableHeightRange);
    FIELD(m_neckHeight);
    FIELD(m_dropHeightRange);
    FIELD(m_dropBlinkTime);
    FIELD(m_minValidHeadHeight);
    FIELD(m_gameBoundCapsuleSize);
    FIELD(m_dropSound);
    OPERATION(SetTrackingEnabled);
}

void PlayerBody::OnStart() {
    m_rigidbody = GetComponent<Rigidbody>();
    m_collider = GetComponent<CapsuleCollider>();
    m_sphereCastRadius = m_collider->Radius();
    Player::OnTeleportCompleted->Subscribe(this, &PlayerBody::OnTeleportCompleted);
    const Ref<LocomotionController> locomotion = m_player ? m_player->LocomotionController() : nullptr;
    if (const Ref<LocomotionTeleport> teleport = locomotion ? locomotion->LocomotionTeleport() : nullptr)
        teleport->Teleported.Subscribe(this, &PlayerBody::OnTeleported);
}

void PlayerBody::OnTeleportCompleted() {
    if (m_player) m_rigidbody->MovePosition(m_player->HeadPosition() + kDown * m_defaultBodyHeight);
    // This also ends a pause that SetTrackingEnabled(false) began before the area teleport.
    m_trackingEnabled = true;
}

void PlayerBody::OnPhysicsStep() {
    const float radius = m_sphereCastRadius * m_gameBoundCapsuleSize;
    const Vec3 centre = Owner().TransformPoint(m_collider->Center());
    // The ends are set in by the reduced radius, so the tested capsule is thinner but as tall as
    // the collider. With height 1.6 and radius 0.2 they lie 0.6 from the centre, and the caps
    // reach 0.8.
    const Vec3 toCap = Owner().Up() * (m_collider->Height() / 2 - radius);
    m_isInsideGameBound =
        Physics::CheckCapsule(centre - toCap, centre + toCap, radius, LayerMask::Of(Layers::GameBounds()));
}

void PlayerBody::OnFrame() {
    if (m_player && !IsCarriedByTeleport()) FollowHead();
}

// While a teleport runs the body waits where it was, but the landing is where the head is put at once: the body goes
// there with it, so that what the landing enters, such as a portal, takes the player in that blink's dark rather than
// after it, with the eyes against the portal's face.
void PlayerBody::OnTeleported() { FollowHead(); }

void PlayerBody::FollowHead() {
    if (!m_trackingEnabled || !m_player || !m_player->Camera()) return;

    const Vec3 head = m_player->HeadPosition();
    const Vec3 feet(head.x, m_player->Owner().Position().y, head.z);
    const float headHeight = head.y - feet.y;
    const float neck = headHeight - m_neckHeight;
    if (headHeight < m_minValidHeadHeight) return UpdateCollider(feet, neck, m_minValidHeadHeight);

    // The sphere starts with its lowest point at the neck, so the distance it travels is the
    // capsule's height. With the head at 1.7 over level floor, that is 1.7 - 0.11195 = 1.58805.
    const Ray down{head + kUp * (m_collider->Radius() - m_neckHeight), kDown};
    const std::optional<RaycastHit> hit = Physics::SphereCast(
        down, m_sphereCastRadius, headHeight + m_dropHeightRange.m_max, LayerMask::Of(Layers::Environment()));
    if (!hit) return UpdateCollider(feet, neck, neck);

    const Vec3 floor(head.x, hit->point.y, head.z);
    // By default a floor 0.5 below the rig counts as a ledge, a step of 0.2 does not, and a floor
    // above the rig gives a negative value and never does.
    if (m_dropHeightRange.IsValueInRange(feet.y - floor.y) && CanDropTo(floor)) StartRoutine(Drop(floor));
    UpdateCollider(feet, neck, hit->distance);
}

bool PlayerBody::IsCarriedByTeleport() const {
    const Ref<LocomotionController> locomotion = m_player->LocomotionController();
    // In continuous mode the teleport's state is ignored, so the body keeps following the head.
    return locomotion && locomotion->CurrentLocomotionMode() != LocomotionMode::Continuous &&
           locomotion->m_locomotionTeleport->CurrentState != LocomotionTeleport::States::Ready;
}

bool PlayerBody::CanDropTo(Vec3 floor) const {
    const Ref<LocomotionController> locomotion = m_player->LocomotionController();
    if (!locomotion || m_player->LocomotionBlock.IsLocked()) return false;
    if (locomotion->CurrentLocomotionMode() == LocomotionMode::Continuous) return false;
    const Ref<TeleportTargetHandler> targets = locomotion->m_locomotionTeleport->TargetHandler;
    return targets && targets->IsValidDestination(floor);
}

Routine PlayerBody::Drop(Vec3 floor) {
    // FollowHead returns at once while this is off, so the same ledge cannot start a second drop
    // during the blink.
    m_trackingEnabled = false;
    co_await m_player->ScreenFade()->Blink(m_dropBlinkTime, {this, std::bind_front(&PlayerBody::Land, this, floor)});
    m_trackingEnabled = true;
}

void PlayerBody::Land(Vec3 floor) {
    m_player->LocomotionController()->m_locomotionTeleport->Teleport(floor);
    if (m_dropSound) m_dropSound->Play(AudioManager::Instance(), floor);
}

void PlayerBody::UpdateCollider(Vec3 feet, float neck, float height) {
    m_rigidbody->MovePosition(feet);
    // A capsule cannot be shorter than its two caps, hence the diameter as a floor before the
    // accepted range applies.
    height =
        Clamp(std::max(height, 2 * m_collider->Radius()), m_acceptableHeightRange.m_min, m_acceptableHeightRange.m_max);
    m_collider->SetHeight(height);
    // The top stays at the neck whatever the clamp did: a height cut from 3 to 2.5 lifts the
    // bottom instead.
    m_collider->SetCenter({m_collider->Center().x, neck - height / 2, m_collider->Center().z});
}

}  // namespace orvex
