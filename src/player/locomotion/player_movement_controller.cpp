/*
 * Turns, steps and walks the rig from the two sticks, once a frame. Turning and stepping back fire
 * once per push through latches kept for each stick. Walking steers a navigation agent that stands
 * apart from the rig, and the rig then closes part of the gap to it each frame, so whatever else
 * moves the rig has to bring the agent along. Events from the teleport machine pause walking
 * during a teleport, and in continuous mode they also switch that machine on for one teleport and
 * off again.
 */
#include "player/locomotion/player_movement_controller.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "game/manager/game_manager.h"
#include "platform/provider_base.h"
#include "player/input/input_playback.h"
#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/teleport/teleport_input_handlers.h"
#include "player/locomotion/teleport/teleport_target_handler.h"
#include "player/locomotion/teleport/teleport_transitions.h"
#include "player/pointer/vr_input_module.h"
#include "player/rig/player.h"
#include "player/rig/player_body.h"

namespace orvex {
namespace {

constexpr float kRestingStickSquared = 0.001F;
constexpr float kWalkSearchRadius = 1;
constexpr float kFloorProbeDepth = 0.1F;

/// The share of full speed for a stick that is pushed this far.
float SpeedShare(float push, float deadZone, float least) {
    // With a dead zone of 0.2 and a least share of 0.1, a push of 0.6 gives 0.5 and a push of 0.2
    // gives 0.1. The dead zone must stay below 1.
    return std::max(least, (push - deadZone) / (1 - deadZone));
}

}  // namespace

DESCRIBE_TYPE(PlayerMovementController) {
    FIELD(m_cameraRig);
    FIELD(m_continuousMovementDeadZone);
    FIELD(m_continuousMovementMinSpeed);
    FIELD(m_continuousMovementRaycastDistance);
    FIELD(m_continuousMovementRaycastRadius);
    FIELD(m_continuousMovementRaycastMask);
    FIELD(m_minDistanceForContinuousMove);
    FIELD(m_continuousMovementSmoothing);
    FIELD(m_rotationAngle);
    FIELD(m_rotationSpeed);
    FIELD(m_snapTurnJoystickUpperThreshold);
    FIELD(m_snapTurnJoystickLowerThreshold);
    FIELD(m_allowSnapTurnWhileAiming);
    FIELD(m_smoothTurnDeadZone);
    FIELD(m_smoothTurnMinSpeed);
    FIELD(m_useJoystickForRotationSpeed);
    FIELD(m_vrInputModule).Required();
    FIELD(m_locomotionTeleport).Required();
    FIELD(m_stepBackDistance);
    FIELD(m_stepBackHeightDistance);
    FIELD(m_stepBackNavMeshSearchRadius);
    FIELD(m_cannotStepBackSound);
}

void PlayerMovementController::OnStart() {
    Player::OnTeleportStarted->Subscribe(this, &Self::TeleportStarted);
    Player::OnTeleportCompleted->Subscribe(this, &Self::TeleportCompleted);
    m_locomotionTeleport->EnterStateTeleporting.Subscribe(this, &Self::TeleportMoveStarted);
    m_locomotionTeleport->EnterStatePostTeleport.Subscribe(this, &Self::TeleportMoveCompleted);
    m_locomotionTeleport->EnterStateCancelTeleport.Subscribe(this, &Self::TeleportMoveCanceled);
    m_locomotionTeleport->EnterStateCancelAim.Subscribe(this, &Self::TeleportMoveCanceled);
    // A machine switched off partway may already have moved the rig, so this counts as completed
    // and the agent is brought along.
    m_locomotionTeleport->Interrupted.Subscribe(this, &Self::TeleportMoveCompleted);
    if (const auto& platform = Platform::ProviderBase::Instance)
        platform->OnHmdReset.Subscribe(this, &Self::OnHmdReset);
}

void PlayerMovementController::OnDestroy() {
    // ReadyAgent takes the agent out of the rig, so it would not be destroyed with it.
    if (m_activeNavMeshAgent) Destroy(m_activeNavMeshAgent->Owner());
}

void PlayerMovementController::OnFrame() {
    if (*InputPlayback::IsPlaying) return;
    // Cleared before turning and walking, either of which may set it for this frame.
    IsMovingOrTurning = false;
    if (m_hmdRotatesPlayer) FollowHead();
    if (m_enableRotation) {
        Turn(HandSide::Left, m_leftStick);
        Turn(HandSide::Right, m_rightStick);
    }
    if (!m_enableContinuousMovement) return;
    Walk();
    // Walk has just chosen m_selectedHand. Pressing that stick wakes the teleport machine, which
    // stays off while walking until TeleportMoveCanceled would have nothing left to end.
    if (m_selectedHand->ThumbstickDown() && !m_isTeleportMoving && !m_isTeleporting) SetButtonTeleportEnabled(true);
}

void PlayerMovementController::Move(Vec3 position) {
    Super::Move(position);
    // Walk pulls the rig towards the agent, so an agent left behind would drag the player back.
    if (m_activeNavMeshAgent && IsContinuous()) m_activeNavMeshAgent->Warp(position);
}

void PlayerMovementController::UpdateLocomotionMode(LocomotionMode mode) {
    if (mode == LocomotionMode::Continuous) {
        // MayWalk refuses while either flag is set, so one left over from a cut-off teleport would
        // block walking.
        m_isTeleporting = m_isTeleportMoving = false;
    } else if (const Ref<NavMeshAgent> agent = std::exchange(m_activeNavMeshAgent, nullptr)) {
        agent->ResetPath();
        agent->Owner().SetParent(&Owner());
        agent->Owner().SetLocalPosition(kZero);
    }
}

void PlayerMovementController::FollowHead() {
    Object& space = *Rig().TrackingSpace();
    const Vec3 position = space.Position();
    const Quat rotation = space.Rotation();
    Owner().SetRotation(AngleAxis(Head().Euler().y, kUp));
    // The tracking space gets its old world pose back, so the view stays still while the rig turns
    // beneath it. Otherwise a head at 30 degrees would be carried to 60 and the rig would chase it
    // every frame.
    space.SetPose(position, rotation);
}

// Straightening the tracking space swings a head that stands away from its origin, so it is put back after.
void PlayerMovementController::OnHmdReset() {
    const Vec3 standing = StandingPoint();
    Rig().TrackingSpace()->SetLocalRotation(Quat());
    Move(standing, DesiredYRotation);
}

// Turning and stepping back

void PlayerMovementController::Turn(HandSide side, StickLatches& latches) {
    const Vec2 stick = Rig().HandOn(side)->Controller()->GetJoystick();
    if (!MayTurnWith(side, stick)) return;
    // Smooth turning leaves out stepping back altogether.
    if (m_smoothRotation) return SmoothTurn(stick.x, latches);
    SnapTurn(stick.x, latches);
    // Pulling the stick back counts as positive. This runs after SnapTurn so that a diagonal push
    // which has just turned the player does not step as well.
    StepBack(-stick.y, latches);
}

bool PlayerMovementController::MayTurnWith(HandSide side, Vec2 stick) const {
    if (!Includes(m_whichControllerToUse, side)) return false;
    // A screen's lists scroll up and down: a push to the side still turns the player who points at one. A stick at rest
    // goes on, so that letting go readies the next turn there too.
    if (IsPointingAtScreen(side) && stick != Vec2(0) && std::abs(stick.x) <= std::abs(stick.y)) return false;
    if (m_locomotionTeleport->CurrentIntention != LocomotionTeleport::TeleportIntentions::Aim) return true;
    // During an aim, the aiming hand cannot turn; the other one can if the setting allows it.
    return m_allowSnapTurnWhileAiming && m_locomotionTeleport->InputHandler->ActiveInputDeviceSide() != side;
}

bool PlayerMovementController::IsPointingAtScreen(HandSide side) const {
    return m_vrInputModule->IsInteractingWithUI && Rig().UIPointerHandSide() == side;
}

void PlayerMovementController::SnapTurn(float stickX, StickLatches& latches) {
    if (ForceDisableRotation) return;
    const float push = std::abs(stickX);
    // The gap between the thresholds stops a wavering stick from turning twice. With 0.3 and 0.7,
    // a push of 0.8 turns, 0.5 changes nothing, and only after dropping below 0.3 can it turn
    // again.
    if (push < m_snapTurnJoystickLowerThreshold) latches.snapTurnReady = true;
    if (!latches.snapTurnReady || !latches.stepBackReady || push <= m_snapTurnJoystickUpperThreshold) return;

    latches.snapTurnReady = false;
    MoveDelta(m_rotationAngle * Sign(stickX));
    IsMovingOrTurning = true;
    CallOnSnapTurn(-stickX, m_rotationAngle);
}

void PlayerMovementController::SmoothTurn(float stickX, StickLatches& latches) {
    if (ForceDisableRotation) return;
    const float push = std::abs(stickX);
    // The frame in which the stick falls back into the dead zone still passes the check below, so
    // a turn ends one frame later.
    const bool wasRotating = std::exchange(latches.smoothRotating, push >= m_smoothTurnDeadZone);
    if (!wasRotating && !latches.smoothRotating) return;

    float speed = m_rotationSpeed * static_cast<float>(m_rotationSpeedMultiplier);
    if (m_useJoystickForRotationSpeed) speed *= SpeedShare(push, m_smoothTurnDeadZone, m_smoothTurnMinSpeed);
    // Scaled by frame time: a speed of 30 with a multiplier of 2 turns by 0.6 in a frame of 0.01
    // seconds.
    MoveDelta(speed * Time::Delta() * Sign(stickX));
    IsMovingOrTurning = true;
}

void PlayerMovementController::StepBack(float pull, StickLatches& latches) {
    const bool isPossible = !Rig().LocomotionBlock.IsLocked() && !m_enableContinuousMovement &&
                            m_locomotionTeleport->CurrentState == LocomotionTeleport::States::Ready;
    // SnapTurn also waits for this latch, so it is released whenever stepping is impossible; a
    // stick held back would otherwise block turning.
    if (!isPossible || pull < m_snapTurnJoystickLowerThreshold) latches.stepBackReady = true;
    if (!isPossible || !latches.snapTurnReady || !latches.stepBackReady || pull <= m_snapTurnJoystickUpperThreshold) {
        return;
    }
    // Latched before the search, so a failed step plays its sound once per pull and not every
    // frame.
    latches.stepBackReady = false;

    // The way back follows the head's gaze, flattened to the ground, and not the rig's facing.
    const Vec3 behind = StandingPoint() - Normalized(ProjectOnPlane(Head().Forward(), kUp)) * m_stepBackDistance;
    // Level or raised floor is tried first, then lower floor. With a height distance of 0.5, the
    // first sweep runs from 0.5 above to 0.1 below, the second from level to 0.5 below.
    std::optional<Vec3> floor = FindFloor(behind + kUp * m_stepBackHeightDistance, behind + kDown * kFloorProbeDepth);
    if (!floor) floor = FindFloor(behind, behind + kDown * m_stepBackHeightDistance);
    if (floor) {
        m_locomotionTeleport->Teleport(*floor, Owner().Rotation());
        IsMovingOrTurning = true;
        CallOnStepBack();
    } else if (m_cannotStepBackSound) {
        m_cannotStepBackSound->Play(AudioManager::Instance(), Owner().Position());
    }
}

// A floor needs a hit by the aim's shape, a walkable point near that hit and the target handler's
// consent. The walkable point is returned, not the hit.
std::optional<Vec3> PlayerMovementController::FindFloor(Vec3 from, Vec3 to) const {
    TeleportTargetHandler& targets = *m_locomotionTeleport->TargetHandler;
    RaycastHit hit;
    if (!m_locomotionTeleport->AimCollisionTest(from, to, targets.m_aimCollisionLayerMask, hit)) return {};
    const std::optional<Vec3> floor = NavMesh::SamplePosition(hit.point, m_stepBackNavMeshSearchRadius);
    return floor && targets.IsValidDestination(*floor) ? floor : std::nullopt;
}

// Walking

Vec2 PlayerMovementController::GetPrimaryAxis() {
    // Walking uses the hand that does not turn; when both sticks turn, it uses the left. MayWalk
    // and OnFrame rely on the hand stored here, so this has to run before them.
    m_selectedHand = m_whichControllerToUse == StickChoice::Left ? Rig().RightHand() : Rig().LeftHand();
    return m_selectedHand->Controller()->GetJoystick();
}

void PlayerMovementController::Walk() {
    const Vec2 stick = GetPrimaryAxis();
    const bool mayWalk = MayWalk();
    // Adds to a turn in this frame: a held blade must not cut through what a snap turn swings it across.
    if (mayWalk && LengthSquared(stick) > kRestingStickSquared) IsMovingOrTurning = true;
    if (!mayWalk) return;

    const Quat facing =
        m_useHandDirectionForMovement ? AngleAxis(m_selectedHand->Transform().Euler().y, kUp) : Owner().Rotation();
    const Vec3 body = Rig().Body()->Owner().Position();
    // Everything below uses the active agent unchecked.
    ReadyAgent(body);

    const bool isPushed = Length(stick) > m_continuousMovementDeadZone;
    // The direction keeps the stick's length, so a half push asks for a point half as far away as
    // a full one.
    const auto wanted = isPushed ? WantedMovementPosition(body, facing * Vec3(stick.x, 0, stick.y)) : std::nullopt;
    if (wanted) {
        MovePlayerOnNavMesh(*wanted - body, Length(stick));
    } else {
        // Putting the agent back under the player leaves no gap to close, so the rig stops at
        // once.
        m_activeNavMeshAgent->Warp(StandingPoint());
    }
    // A frame of 0.01 seconds and a smoothing of 10 close a tenth of the gap. The clamp keeps a
    // long frame from overshooting the agent.
    const float share = Clamp01(Time::Delta() * m_continuousMovementSmoothing);
    Owner().Translate((m_activeNavMeshAgent->Owner().Position() - StandingPoint()) * share);
}

bool PlayerMovementController::MayWalk() const {
    const Ref<GameManager>& game = GameManager::CurrentGame;
    // With no current game, walking is not held back here.
    if (game && (game->IsInGame() || game->CurrentState() == GameManager::GameState::EndSequence)) return false;
    // A hand that points at a screen uses its stick to scroll, so it must not walk as well.
    return m_canContinuousMove && !m_isTeleportMoving && !m_isTeleporting &&
           !IsPointingAtScreen(m_selectedHand->Side());
}

void PlayerMovementController::ReadyAgent(Vec3 body) {
    // An agent that has left the walkable area is set up again at the body's position.
    if (m_activeNavMeshAgent && m_activeNavMeshAgent->IsOnNavMesh()) return;
    m_activeNavMeshAgent = m_continuousNavMeshAgent;
    // As a child of the rig, the agent would move along with it and the gap would never close.
    m_activeNavMeshAgent->Owner().SetParent(nullptr);
    m_activeNavMeshAgent->SetUpdateRotation(false);
    m_activeNavMeshAgent->Warp(body);
}

std::optional<Vec3> PlayerMovementController::WantedMovementPosition(Vec3 body, Vec3 direction) const {
    // Cast at head height above the body, so an obstacle there stops the walk even where the
    // ground is walkable.
    const Ray ahead{{body.x, Head().Position().y, body.z}, Normalized(direction)};
    if (Rig().Body()->IsInsideGameBound() ||
        Physics::SphereCast(ahead, m_continuousMovementRaycastRadius, m_continuousMovementRaycastDistance,
                            m_continuousMovementRaycastMask)) {
        return {};
    }
    return NavMesh::SamplePosition(body + direction, kWalkSearchRadius);
}

void PlayerMovementController::MovePlayerOnNavMesh(Vec3 step, float stickLength) {
    NavMeshAgent& agent = *m_activeNavMeshAgent;
    // Steps this short are dropped along with the path, so the agent does not creep.
    if (Length(step) < m_minDistanceForContinuousMove) return agent.ResetPath();

    const float speed =
        m_movementSpeed * SpeedShare(stickLength, m_continuousMovementDeadZone, m_continuousMovementMinSpeed);
    // The step's length counts as well as the speed. A step of 0.6 at a movement speed of 2 and a
    // share of 0.5 moves the agent 0.006 in 0.01 seconds.
    if (agent.IsOnNavMesh()) agent.Move(step * Time::Delta() * speed);
    agent.SetDestination(StandingPoint() + step);
}

// Teleports

bool PlayerMovementController::IsContinuous() const {
    return Rig().LocomotionController()->CurrentLocomotionMode() == LocomotionMode::Continuous;
}

void PlayerMovementController::SetButtonTeleportEnabled(bool enabled) {
    LocomotionController& locomotion = *Rig().LocomotionController();
    // Continuous mode has both transitions off, so the dash is switched on for this teleport
    // before the machine starts.
    locomotion.m_teleportTransitionDash->SetEnabled(enabled);
    locomotion.SetThumbstickButtonTeleportActive(enabled);
}

void PlayerMovementController::TeleportMoveStarted() {
    m_isTeleportMoving = true;
    if (IsContinuous()) SetButtonTeleportEnabled(true);
}

void PlayerMovementController::TeleportMoveCompleted() {
    // Done before walking is allowed again, or Walk would pull the rig back to where the teleport
    // began.
    if (m_activeNavMeshAgent) m_activeNavMeshAgent->Warp(StandingPoint());
    TeleportMoveCanceled();
}

void PlayerMovementController::TeleportMoveCanceled() {
    // Switching the machine off inside its own event raises Interrupted, which leads back here
    // once more. It ends there, because OnDisable has already set Ready, and the machine's routine
    // sees the changed state and stops.
    if (IsContinuous()) SetButtonTeleportEnabled(false);
    m_isTeleportMoving = false;
}

void PlayerMovementController::TeleportCompleted() {
    // Uses the agent itself and not the active one, which is null until the first walk.
    if (IsContinuous()) m_continuousNavMeshAgent->Warp(StandingPoint());
    m_isTeleporting = m_isTeleportMoving = false;
}

}  // namespace orvex
