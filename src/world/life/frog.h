#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/utility/ranged_values.h"
#include "engine/animation/ease.h"
#include "engine/scene/component.h"

namespace engine {
class AnimationClip;
class Animator;
}  // namespace engine

namespace orvex {

class ISound;

/// A place on which a frog can land.
class FrogNode : public Component {
    DECLARE_TYPE(FrogNode, Component);

public:
    Vec3 GetDestinationOnNode() const { return Owner().Position() + m_offset.GetRandomValue(); }

    std::vector<Ref<FrogNode>> m_connectingNodes;  ///< Where it may jump from here.

private:
    RangedVector3 m_offset;
};

/// Hops from node to node for as long as it is enabled, turning to face each one first.
class Frog : public Component {
    DECLARE_TYPE(Frog, Component);

public:
    /// Empty at a dead end, where the frog then stays.
    static Ref<FrogNode> FindValidNodeToJumpTo(const FrogNode& currentNode);

    void InitiateJumpSequence(Vec3 destination);

private:
    void OnEnable() override { StartRoutine(Wander()); }
    void OnDisable() override { StopAllRoutines(); }
    Routine Wander();
    Routine TurnAndJump(Vec3 destination, float flightSeconds);
    Routine Turn(Quat from, Quat to, float seconds);
    Routine Jump(Vec3 destination, float seconds);
    void StretchClip(const AnimationClip& clip, float seconds);

    Ref<Animator> m_animator;
    Ref<AnimationClip> m_jumpAnimationClip;  ///< For its length, like the next.
    Ref<AnimationClip> m_rotateAnimationClip;
    float m_delayBetweenRotationAndJump = 0.1F;
    Ease m_easeJump = Ease::Linear;
    float m_parabolaHeightModifier = 0;
    float m_jumpSpeed = 10;                     ///< Metres a second.
    float m_anticipationTimePercentage = 0.2F;  ///< The crouch, as a share of the flight's time.
    float m_angleRotationThreshold = 0;         ///< Degrees; a smaller turn is skipped.
    Ease m_easeRotation = Ease::Linear;
    float m_rotationSpeed = 10;  ///< Degrees a second.
    Ref<FrogNode> m_startingNode;
    RangedFloat m_timeBetweenEachJumpSequence;  ///< From start to start, so longer than a turn and a jump.
    Ref<ISound> m_frogJump;                     ///< Optional.
};

}  // namespace orvex
