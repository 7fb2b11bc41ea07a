/*
 * Sends a frog along connected nodes in turns and arced jumps. Wander picks the nodes and starts
 * each move as a routine of its own, without waiting for it, so its random wait spans the move as
 * well. Within a move, turn, pause, crouch and flight follow one another. Clips are stretched to
 * the computed times through the animator's speed.
 */
#include "world/life/frog.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/animation_clip.h"
#include "gameplay/props/fruit_cannon.h"

namespace orvex {

namespace {

/// Without a speed, a move takes no time.
float TimeFor(float amount, float speed) { return speed > 0 ? amount / speed : 0; }

}  // namespace

DESCRIBE_TYPE(FrogNode) {
    FIELD(m_connectingNodes);
    FIELD(m_offset);
}

DESCRIBE_TYPE(Frog) {
    FIELD(m_animator).Required();
    FIELD(m_jumpAnimationClip).Required();
    FIELD(m_rotateAnimationClip).Required();
    FIELD(m_delayBetweenRotationAndJump);
    FIELD(m_easeJump);
    FIELD(m_parabolaHeightModifier);
    FIELD(m_jumpSpeed);
    FIELD(m_anticipationTimePercentage);
    FIELD(m_angleRotationThreshold);
    FIELD(m_easeRotation);
    FIELD(m_rotationSpeed);
    FIELD(m_startingNode).Required();
    FIELD(m_timeBetweenEachJumpSequence);
    FIELD(m_frogJump);
}

Ref<FrogNode> Frog::FindValidNodeToJumpTo(const FrogNode& currentNode) {
    const auto& nodes = currentNode.m_connectingNodes;
    return nodes.empty() ? nullptr : nodes[RandomIndex(nodes.size())];
}

Routine Frog::Wander() {
    // Starts with a neighbour of the starting node, and does so again on each enable, wherever the
    // frog is. A dead end gets its jump, then ends the loop.
    for (Ref<FrogNode> node = FindValidNodeToJumpTo(*m_startingNode); node; co_await NextFrame()) {
        co_await Seconds(m_timeBetweenEachJumpSequence.GetRandomValue());
        InitiateJumpSequence(node->GetDestinationOnNode());
        node = FindValidNodeToJumpTo(*node);
    }
}

void Frog::InitiateJumpSequence(Vec3 destination) {
    StartRoutine(TurnAndJump(destination, TimeFor(Distance(Owner().Position(), destination), m_jumpSpeed)));
}

Routine Frog::TurnAndJump(Vec3 destination, float flightSeconds) {
    m_animator->SetSpeed(1);
    // Drops the roll; the target direction is flattened too, so the frog ends level.
    const Quat from = FromEuler(Owner().Euler() * Vec3(1, 1, 0));
    const Quat to = LookRotation(ProjectOnPlane(Normalized(destination - Owner().Position()), kUp));
    const float angle = Angle(from, to);
    if (angle >= m_angleRotationThreshold) {
        co_await Turn(from, to, TimeFor(angle, m_rotationSpeed));
        co_await Seconds(m_delayBetweenRotationAndJump);
    }
    co_await Jump(destination, flightSeconds);
}

Routine Frog::Turn(Quat from, Quat to, float seconds) {
    StretchClip(*m_rotateAnimationClip, seconds);
    m_animator->SetTrigger(AnimatorStringIds::Rotate);
    for (float elapsed = 0; elapsed < seconds; co_await NextFrame()) {
        elapsed += Time::Delta();
        Owner().SetRotation(Slerp(from, to, EvaluateEase(m_easeRotation, elapsed / seconds)));
    }
    Owner().SetRotation(to);
}

Routine Frog::Jump(Vec3 destination, float seconds) {
    const Vec3 start = Owner().Position();
    const auto launch = FruitCannon::CalculateLaunchData(start, destination, m_parabolaHeightModifier, seconds);
    // The clip covers crouch and flight: 0.5 s with a share of 0.2 makes 0.6 s, of which the first
    // 0.1 s is spent on the ground.
    StretchClip(*m_jumpAnimationClip, seconds * (1 + m_anticipationTimePercentage));
    m_animator->SetTrigger(AnimatorStringIds::Jump);
    if (m_frogJump) m_frogJump->Play(AudioManager::Instance(), start);
    co_await Seconds(seconds * m_anticipationTimePercentage);

    for (float elapsed = 0; elapsed < seconds; co_await NextFrame()) {
        elapsed += Time::Delta();
        // Easing bends time, not the position, so the frog keeps to the same arc at a changing
        // pace.
        const float t = EasedValue(0.0F, seconds, elapsed / seconds, m_easeJump);
        Owner().SetPosition(start + launch.m_initialVelocity * t + kUp * (launch.m_gravity.y * t * t / 2));
    }
    Owner().SetPosition(destination);
    // The stretch applies to the whole animator, so it is undone for the clips that follow.
    m_animator->SetSpeed(1);
}

void Frog::StretchClip(const AnimationClip& clip, float seconds) {
    // A clip of 1.2 s over 0.6 s plays at speed 2.
    m_animator->SetSpeed(seconds > 0 ? clip.Length() / seconds : 1);
}

}  // namespace orvex
