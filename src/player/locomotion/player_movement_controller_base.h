#pragma once

#include "core/prelude.h"
#include "core/types/setting_types.h"
#include "engine/scene/component.h"
#include "player/locomotion/stick_choice.h"

namespace engine {
class NavMeshAgent;
}

namespace orvex {

class Player;

/// Moves and turns the rig, always with respect to where the head is in it. Angles are degrees of yaw.
class PlayerMovementControllerBase : public Component {
    DECLARE_TYPE(PlayerMovementControllerBase, Component);

public:
    virtual void UpdateLocomotionMode(LocomotionMode /*mode*/) {}
    virtual void SetContinuousMotionActive(bool /*active*/) {}
    virtual void MoveDelta(float yRotationDelta) { Move(Owner().Euler().y + yRotationDelta); }
    /// Turns about the head.
    virtual void Move(float yRotation);
    virtual void Move(Vec3 position, float yRotation);
    /// Puts the floor at the height of `position`, and the head over it.
    virtual void Move(Vec3 position);

    void SetDesiredYRotationToCameraView() { DesiredYRotation = Head().Euler().y; }
    void CallOnSnapTurn(float delta, float angle) { OnSnapTurn.Raise(delta, angle); }
    void CallOnStepBack() { OnStepBack.Raise(); }

    bool m_enableContinuousMovement = true;
    bool m_useHandDirectionForMovement = false;
    bool m_enableRotation = true;
    bool m_smoothRotation = true;
    int m_rotationSpeedMultiplier = 2;
    float m_movementSpeed = 1;
    bool m_hmdRotatesPlayer = true;                          ///< The rig's forward follows the head's.
    StickChoice m_whichControllerToUse = StickChoice::Left;  ///< The stick that turns.

    bool ForceDisableRotation = false;
    bool IsMovingOrTurning = false;  ///< By stick, in this frame.
    float DesiredYRotation = 0;      ///< Restored when tracking is recentred.

    /// The stick's negated x, and the size of a turn.
    Event<float, float> OnSnapTurn;
    Event<> OnStepBack;

protected:
    /// The rig that it moves.
    Player& Rig() const;
    Object& Head() const;
    /// The point of the rig's floor under the head.
    Vec3 StandingPoint() const;

    Ref<NavMeshAgent> m_continuousNavMeshAgent;

private:
    mutable Ref<Player> m_rig;
};

}  // namespace orvex
