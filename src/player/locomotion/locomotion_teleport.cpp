/*
 * Runs aiming and teleporting as a chain of routines, one for each stage, each starting the next.
 * Outside code steers it by setting CurrentIntention, and the routines poll that once a frame, set
 * CurrentState and raise the matching event. Listeners to those events do the visible work and may
 * switch the machine off from inside one, so a routine checks its state again before it goes on. A
 * single marker object, made once at creation, holds the destination and is shown and hidden as
 * aiming starts and ends.
 */
#include "player/locomotion/locomotion_teleport.h"

#include <stdexcept>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/input/headset.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/player_movement_controller_base.h"
#include "player/locomotion/teleport/teleport_destination.h"
#include "player/rig/player.h"

namespace orvex {

// The old destination stays readable afterwards, so check m_targetValid before using it.
void AimData::Reset() {
    Points.clear();
    m_targetValid = m_dropDownOnLastPoint = m_isCustomParabola = false;
}

std::string AimData::ToString() const {
    std::string text = fmt::format("Target Valid: {}\n{}", m_targetValid, m_targetHitInfo.point);
    if (m_targetHitInfo.collider) text += "\n " + m_targetHitInfo.collider->Owner().Name();
    return text +
           fmt::format("\n {}\n {}\n {}\n {}", m_destination, m_dropDownOnLastPoint, m_isCustomParabola, Points.size());
}

DESCRIBE_TYPE(LocomotionTeleport) {
    FIELD(m_enableRotationDuringReady);
    FIELD(m_enableRotationDuringAim);
    FIELD(m_enableRotationDuringPreTeleport);
    FIELD(m_enableRotationDuringPostTeleport);
    FIELD(m_teleportDestinationTemplate).Required();
    FIELD(m_teleportDestinationLayer);
    FIELD(m_aimCollisionType);
    FIELD(m_useCharacterCollisionData);
    FIELD(m_aimCollisionRadius);
    FIELD(m_aimCollisionHeight);
    FIELD(m_teleportSound);
    OPERATION(EnableRotation);
    OPERATION(CancelAllTeleporting);
}

void LocomotionTeleport::OnCreate() {
    LocomotionController = GetComponent<orvex::LocomotionController>();
    // The marker has to exist before the first aim, since the routines use it unchecked.
    CreateNewTeleportDestination();
}

void LocomotionTeleport::OnEnable() {
    CurrentIntention = TeleportIntentions::None;
    // Set at once, though EnterStateReady follows only after the routine's first frame.
    CurrentState = States::Ready;
    StartRoutine(ReadyStateRoutine());
}

void LocomotionTeleport::OnDisable() {
    StopAllRoutines();
    DeactivateDestination();
    CurrentIntention = TeleportIntentions::None;
    m_isTransitioning = false;
    // The state is already Ready when Interrupted is raised, so a listener that switches the
    // machine off again cannot set off a second round. A machine that was idle has nothing to undo
    // and raises nothing.
    if (std::exchange(CurrentState, States::Ready) == States::Ready) return;
    // The stage that was cut off may have barred rotation, and no routine is left to allow it
    // again.
    Movement().m_enableRotation = m_enableRotationDuringReady;
    Interrupted.Raise();
}

void LocomotionTeleport::OnDestroy() {
    // The marker persists apart from the rig and its scene, so it would outlive both.
    if (m_teleportDestination) Destroy(m_teleportDestination->Owner());
}

PlayerMovementControllerBase& LocomotionTeleport::Movement() const { return *LocomotionController->m_playerController; }

// The states

bool LocomotionTeleport::IsAnyTeleportState() const {
    return CurrentState == States::PreTeleport || CurrentState == States::Teleporting ||
           CurrentState == States::PostTeleport;
}

void LocomotionTeleport::EnableRotation(bool ready, bool aim, bool pre, bool post) {
    m_enableRotationDuringReady = ready;
    m_enableRotationDuringAim = aim;
    m_enableRotationDuringPreTeleport = pre;
    m_enableRotationDuringPostTeleport = post;
}

void LocomotionTeleport::CancelAllTeleporting() {
    CurrentIntention = TeleportIntentions::None;
    // Raises no cancel event. An active owner shows CancelTeleport until the routine reaches Ready
    // a frame later; an inactive one goes straight to Ready.
    CurrentState = Owner().IsActive() ? States::CancelTeleport : States::Ready;
    m_isTransitioning = false;
    StartRoutine(ReadyStateRoutine());
}

// A listener that disables the machine makes OnDisable set Ready. Entering Aim then ends with
// Ready != Aim, gives false, and the caller must stop, because a running routine carries on until
// its next wait.
bool LocomotionTeleport::Enter(States state, bool enableRotation, Event<>& entered) {
    CurrentState = state;
    Movement().m_enableRotation = enableRotation;
    entered.Raise();
    return CurrentState == state;
}

Routine LocomotionTeleport::ReadyStateRoutine() {
    co_await NextFrame();  // Until every support component has subscribed.
    // The result says nothing here, as OnDisable leaves Ready too. It also leaves the intention at
    // None, so the loop below just waits.
    Enter(States::Ready, m_enableRotationDuringReady, EnterStateReady);
    while (CurrentIntention != TeleportIntentions::Aim) co_await NextFrame();
    co_await NextFrame();
    StartRoutine(AimStateRoutine());
}

Routine LocomotionTeleport::AimStateRoutine() {
    if (!Enter(States::Aim, m_enableRotationDuringAim, EnterStateAim)) co_return;
    // Comes after the check, or the marker would be shown again just after OnDisable had put it
    // away.
    m_teleportDestination->Owner().SetActive(true);
    while (CurrentIntention == TeleportIntentions::Aim) co_await NextFrame();
    ExitStateAim.Raise();
    // The intention and the marker's validity are read a frame after ExitStateAim, so what its
    // listeners change in between still counts.
    co_await NextFrame();

    const bool confirmed =
        CurrentIntention == TeleportIntentions::PreTeleport || CurrentIntention == TeleportIntentions::Teleport;
    // An intention of Teleport still passes through PreTeleport, whose loop then ends at once. A
    // confirmed aim at an invalid spot is cancelled like one that was let go.
    StartRoutine(confirmed && m_teleportDestination->IsValidDestination ? PreTeleportStateRoutine()
                                                                        : CancelStateRoutine(States::CancelAim));
}

Routine LocomotionTeleport::PreTeleportStateRoutine() {
    if (!Enter(States::PreTeleport, m_enableRotationDuringPreTeleport, EnterStatePreTeleport)) co_return;
    while (CurrentIntention == TeleportIntentions::PreTeleport) co_await NextFrame();
    // Checked a second time, because the spot may have become invalid while this stage waited.
    StartRoutine(m_teleportDestination->IsValidDestination ? TeleportingStateRoutine()
                                                           : CancelStateRoutine(States::CancelTeleport));
}

Routine LocomotionTeleport::TeleportingStateRoutine() {
    // The result can be ignored, since a frame's wait comes before any further step. A transition
    // has to set m_isTransitioning while it handles this event, or the loop below ends at once.
    Enter(States::Teleporting, false, EnterStateTeleporting);
    while (m_isTransitioning) co_await NextFrame();
    co_await NextFrame();
    if (Enter(States::PostTeleport, m_enableRotationDuringPostTeleport, EnterStatePostTeleport)) {
        co_await ReturnToReady();
    }
}

// Takes CancelAim or CancelTeleport only. Rotation stays as the previous stage left it until Ready
// is entered.
Routine LocomotionTeleport::CancelStateRoutine(States state) {
    CurrentState = state;
    (state == States::CancelAim ? EnterStateCancelAim : EnterStateCancelTeleport).Raise();
    if (CurrentState == state) co_await ReturnToReady();
}

// Ready is entered at least two frames later: one is waited here and one at the start of
// ReadyStateRoutine.
Routine LocomotionTeleport::ReturnToReady() {
    DeactivateDestination();
    co_await NextFrame();
    StartRoutine(ReadyStateRoutine());
}

// The marker

void LocomotionTeleport::CreateNewTeleportDestination() {
    // The template goes off before it is copied so that the copy starts hidden, and gets its link
    // to this machine and its layer before the first aim shows it.
    m_teleportDestinationTemplate->Owner().SetActive(false);
    m_teleportDestination = Instantiate(*m_teleportDestinationTemplate);
    m_teleportDestination->m_locomotionTeleport = this;
    m_teleportDestination->Owner().SetLayer(m_teleportDestinationLayer);
    m_teleportDestination->Owner().Persist();  // The active scene may go before the rig does.
}

void LocomotionTeleport::DeactivateDestination() {
    if (m_teleportDestination) m_teleportDestination->OnDeactivated();
}

// One marker serves every teleport, so it is only switched off here and the next aim switches it
// on again.
void LocomotionTeleport::RecycleTeleportDestination(TeleportDestination& /*old*/) {
    m_teleportDestination->Owner().SetActive(false);
}

void LocomotionTeleport::OnUpdateTeleportDestination(bool isValidDestination, std::optional<Vec3> position,
                                                     std::optional<Quat> rotation,
                                                     std::optional<Quat> landingRotation) {
    UpdateTeleportDestination.Raise(isValidDestination, position, rotation, landingRotation);
}

// Position and rotation both come from the orientation indicator if the marker has one, otherwise
// from the marker itself.
const Object& LocomotionTeleport::DestinationIndicator() const {
    const Ref<Object>& indicator = m_teleportDestination->m_orientationIndicator;
    return indicator ? *indicator : m_teleportDestination->Owner();
}

Vec3 LocomotionTeleport::DestinationPosition() const { return DestinationIndicator().Position(); }

Quat LocomotionTeleport::DestinationRotation() const { return DestinationIndicator().Rotation(); }

// Moving the rig

void LocomotionTeleport::Teleport(Vec3 position, Quat rotation) {
    // Only the yaw is applied, so a tilted rotation cannot tip the rig; listeners still receive
    // the rotation as it was passed in.
    Movement().Move(position, ToEuler(rotation).y);
    PlayTeleportSound();
    Teleported.Raise(Movement().Owner(), position, rotation);
}

void LocomotionTeleport::Teleport(Vec3 position) {
    Movement().Move(position);
    PlayTeleportSound();
    // Read after the move, so listeners get the facing that the rig ended up with.
    Teleported.Raise(Movement().Owner(), position, Movement().Owner().Rotation());
}

// Lands with the marker's landing rotation, which is held apart from the facing that
// DestinationRotation gives.
void LocomotionTeleport::DoTeleport() { Teleport(GetTeleportDestination(), m_teleportDestination->m_landingRotation); }

void LocomotionTeleport::DoWarp(Vec3 startPos, Vec3 offset, float positionPercent) {
    // Sets the rig's position directly and raises no Teleported. With a start at x = 0, the marker
    // at 4, an offset of -1 and a share of 0.5, the rig goes to 1.5.
    Movement().Owner().SetPosition(Lerp(startPos, GetTeleportDestination() + offset, positionPercent));
    PlayTeleportSound();
}

void LocomotionTeleport::PlayTeleportSound() const {
    if (m_teleportSound) m_teleportSound->Play(AudioManager::Instance(), Owner().Position());
}

Vec3 LocomotionTeleport::GetCharacterPosition() const { return Movement().Owner().Position(); }

Vec3 LocomotionTeleport::GetCharacterFeetPosition() const { return LocomotionController->m_player->m_feet->Position(); }

Quat LocomotionTeleport::GetHeadRotationY() const {
    const Headset& headset = Headset::Get();
    // Drops pitch and roll. Without head tracking the result is no rotation.
    return headset.IsHeadTracked() ? AngleAxis(ToEuler(headset.Head().rotation).y, kUp) : Quat();
}

bool LocomotionTeleport::AimCollisionTest(Vec3 start, Vec3 end, LayerMask aimCollisionLayerMask,
                                          RaycastHit& hitInfo) const {
    const std::optional<RaycastHit> hit = SweepAim(start, end, aimCollisionLayerMask);
    if (hit) hitInfo = *hit;
    return hit.has_value();
}

std::optional<RaycastHit> LocomotionTeleport::SweepAim(Vec3 start, Vec3 end, LayerMask mask) const {
    // Direction and distance together cover just the stretch from start to end, so nothing beyond
    // the end is hit.
    const Ray ray{start, Normalized(end - start)};
    const float distance = Distance(start, end);
    const QueryFilter filter(mask, TriggerPolicy::Ignore);
    const float radius = m_useCharacterCollisionData ? LocomotionController->Collider->Radius() : m_aimCollisionRadius;
    const float height = m_useCharacterCollisionData ? LocomotionController->Collider->Height() : m_aimCollisionHeight;
    switch (m_aimCollisionType) {
        case AimCollisionTypes::Point: return Physics::Raycast(ray, distance, filter);
        case AimCollisionTypes::Sphere: return Physics::SphereCast(ray, radius, distance, filter);
        case AimCollisionTypes::Capsule:
            // The start is the capsule's foot, whereas a sphere is centred on it. A height of 1.8
            // and a radius of 0.25 put the two centres 0.25 and 1.55 above the start, so the
            // height should be at least twice the radius.
            return Physics::CapsuleCast(start + kUp * radius, start + kUp * (height - radius), radius, ray.direction,
                                        distance, filter);
    }
    throw std::invalid_argument("the aim has no such shape");
}

}  // namespace orvex
