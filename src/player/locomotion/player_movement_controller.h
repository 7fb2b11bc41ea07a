#pragma once

#include <optional>

#include "player/locomotion/player_movement_controller_base.h"

namespace orvex {

class IHand;
class ISound;
class LocomotionTeleport;
class VRInputModule;

/// What the sticks do besides aiming teleports: turning, stepping back, and walking over the navigation mesh.
class PlayerMovementController : public PlayerMovementControllerBase {
    DECLARE_TYPE(PlayerMovementController, PlayerMovementControllerBase);

public:
    using PlayerMovementControllerBase::Move;

    void UpdateLocomotionMode(LocomotionMode mode) override;
    void SetContinuousMotionActive(bool active) override { m_canContinuousMove = active; }
    void Move(Vec3 position) override;
    /// Turns the rig to the head's yaw, leaving the view where it is, as every frame does while the head turns it.
    void FollowHead();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    /// The walking stick. It selects that stick's hand.
    virtual Vec2 GetPrimaryAxis();

    Ref<Object> m_cameraRig;
    Ref<IHand> m_selectedHand;

private:
    /// What one stick must come back from before it acts again.
    struct StickLatches {
        bool snapTurnReady = false;
        bool stepBackReady = false;
        bool smoothRotating = false;
    };

    void Turn(HandSide side, StickLatches& latches);
    bool MayTurnWith(HandSide side, Vec2 stick) const;
    bool IsPointingAtScreen(HandSide side) const;
    void SnapTurn(float stickX, StickLatches& latches);
    void SmoothTurn(float stickX, StickLatches& latches);
    void StepBack(float pull, StickLatches& latches);
    std::optional<Vec3> FindFloor(Vec3 from, Vec3 to) const;

    void Walk();
    bool MayWalk() const;
    void ReadyAgent(Vec3 body);
    std::optional<Vec3> WantedMovementPosition(Vec3 body, Vec3 direction) const;
    void MovePlayerOnNavMesh(Vec3 step, float stickLength);

    bool IsContinuous() const;
    void SetButtonTeleportEnabled(bool enabled);
    void TeleportMoveStarted();
    void TeleportMoveCompleted();
    void TeleportMoveCanceled();
    void TeleportStarted() { m_isTeleporting = true; }
    void TeleportCompleted();
    void OnHmdReset();

    float m_continuousMovementDeadZone = 0.3F;
    float m_continuousMovementMinSpeed = 0.1F;  ///< A share of the full speed.
    float m_continuousMovementRaycastDistance = 0.5F;
    float m_continuousMovementRaycastRadius = 0.25F;
    LayerMask m_continuousMovementRaycastMask;  ///< What blocks walking at head height.
    float m_minDistanceForContinuousMove = 0.5F;
    float m_continuousMovementSmoothing = 1;  ///< How fast the rig follows the agent, per second.
    float m_rotationAngle = 45;
    float m_rotationSpeed = 45;  ///< Degrees a second, for each unit of the multiplier.
    float m_snapTurnJoystickUpperThreshold = 0.8F;
    float m_snapTurnJoystickLowerThreshold = 0.6F;
    bool m_allowSnapTurnWhileAiming = false;
    float m_smoothTurnDeadZone = 0.2F;
    float m_smoothTurnMinSpeed = 0.1F;
    bool m_useJoystickForRotationSpeed = false;
    Ref<VRInputModule> m_vrInputModule;
    Ref<LocomotionTeleport> m_locomotionTeleport;
    float m_stepBackDistance = 0.5F;
    float m_stepBackHeightDistance = 0.5F;
    float m_stepBackNavMeshSearchRadius = 0.5F;
    Ref<ISound> m_cannotStepBackSound;  ///< Optional.

    Ref<NavMeshAgent> m_activeNavMeshAgent;  ///< The agent, once it has left the rig to lead it.
    StickLatches m_leftStick;
    StickLatches m_rightStick;
    bool m_isTeleporting = false;     ///< To another area.
    bool m_isTeleportMoving = false;  ///< To the marker.
    bool m_canContinuousMove = false;
};

}  // namespace orvex
