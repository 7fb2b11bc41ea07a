/*
 * Carries a pose between an object and its replicated words around each tick. On a peer that
 * simulates the object, the blend last shown is undone before the tick, and the resulting pose is
 * written to state after it; every peer's render then poses the object between two sets of words.
 * The flag m_showsBlend passes from render to the next tick, and without it a blended pose would
 * be taken for the simulated one. While the pose is implied, two members stand in for the state.
 */
#include "engine/net/network_transform.h"

#include "engine/net/network_object.h"
#include "engine/net/runner.h"

namespace engine::net {

DESCRIBE_TYPE(NetworkTransform) { FIELD(m_interpolationTarget); }

namespace {

Quat Normalised(Quat rotation) {
    // A rotation of almost no length has no direction to keep and would divide by nearly zero, so
    // it becomes the identity.
    const float length = glm::length(rotation);
    return length > 1e-5f ? rotation / length : Quat(1, 0, 0, 0);
}

}  // namespace

void NetworkTransform::Teleport(Vec3 position, Quat rotation) {
    rotation = Normalised(rotation);
    Position = position;
    Rotation = rotation;
    // The count travels with the pose. Two sets of words with different counts lie on either side
    // of a teleport, and TryGetInterpolationData refuses to blend them.
    TeleportCount = TeleportCount + 1;
    Owner().SetPose(position, rotation);
    // The target may still stand where an earlier blend put it, so it is brought back onto its
    // parent.
    if (m_interpolationTarget) m_interpolationTarget->SetLocalPose({}, Quat(1, 0, 0, 0));
    m_showsBlend = false;
}

void NetworkTransform::SetPoseImplied(bool implied) {
    // Repeating the current setting must not replace the pose kept from the last tick with
    // whatever the object shows now.
    if (implied == m_poseImplied) return;
    m_poseImplied = implied;
    // What places the object from now on starts from where the blend left it.
    m_showsBlend = false;
    m_tickPosition = Owner().Position();
    m_tickRotation = Owner().Rotation();
}

bool NetworkTransform::TryGetInterpolationData(Vec3& fromPosition, Quat& fromRotation, Vec3& toPosition,
                                               Quat& toRotation, float& alpha) const {
    const bool predicted = m_source == InterpolationSource::Predicted;
    std::span<const Word> from, to;
    const int offset = Position.Offset();
    // Reads the three fields as one run, which relies on their declaration order. With Position at
    // 0, Rotation at 3 and a one-word count at 7, that is 8 words.
    const int count = TeleportCount.Offset() + TeleportCount.WordCount() - offset;
    if (m_source == InterpolationSource::None ||
        !TryGetRenderWords(offset, count, from, to, alpha, nullptr, nullptr, predicted)) {
        return false;
    }
    const int rotationAt = Rotation.Offset() - offset;
    const int teleportAt = TeleportCount.Offset() - offset;
    if (from[teleportAt] != to[teleportAt]) return false;  // A teleport lies between them.
    fromPosition = WordCodec<Vec3>::Read(from.subspan(0, 3));
    toPosition = WordCodec<Vec3>::Read(to.subspan(0, 3));
    fromRotation = WordCodec<Quat>::Read(from.subspan(rotationAt, 4));
    toRotation = WordCodec<Quat>::Read(to.subspan(rotationAt, 4));
    return true;
}

void NetworkTransform::OnNetworkSpawned() {
    m_poseImplied = false;  // A pooled object may come back from a spawn whose holder implied it.
    // The host takes the state from where the object was placed; every other peer places the
    // object from the state.
    if (HasStateAuthority()) {
        Position = Owner().Position();
        Rotation = Normalised(Owner().Rotation());
    } else {
        Owner().SetPose(Position, Rotation);
    }
}

void NetworkTransform::OnBeforeNetworkTick() {
    // Where this peer simulates the object, the tick starts from the state, not from the blend last shown, and before
    // any behaviour moves it, whichever object that behaviour sits on.
    if (!HasStateAuthority() && !HasInputAuthority()) return;
    if (m_poseImplied) {
        Owner().SetPose(m_tickPosition, m_tickRotation);
    } else if (m_showsBlend) {
        Owner().SetPose(Position, Rotation);
        m_showsBlend = false;
    }
}

void NetworkTransform::OnAfterNetworkTick() {
    if (!HasStateAuthority() && !HasInputAuthority()) return;
    if (m_poseImplied) {
        m_tickPosition = Owner().Position();
        m_tickRotation = Owner().Rotation();
        return;
    }
    const Vec3 position = Owner().Position();
    const Quat rotation = Normalised(Owner().Rotation());
    // Compares with the state, not with the last tick, so slow drift still adds up. At 0.01
    // metres, steps of 0.004 leave the state alone at 0.004 and 0.008 and write it at 0.012.
    // Rotation has its own threshold, so either can be written without the other.
    if (m_steadyMetres <= 0 || Distance(position, Position.Get()) > m_steadyMetres) Position = position;
    if (m_steadyDegrees <= 0 || Angle(rotation, Rotation.Get()) > m_steadyDegrees) Rotation = rotation;
}

void NetworkTransform::OnNetworkRender() {
    if (m_poseImplied) return;
    Vec3 fromPosition{}, toPosition{};
    Quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
    float alpha = 0;
    // The state itself is shown when there is no pair to blend, as right after a teleport.
    Vec3 position = Position;
    Quat rotation = Rotation;
    if (TryGetInterpolationData(fromPosition, fromRotation, toPosition, toRotation, alpha)) {
        position = Blend(fromPosition, toPosition, alpha);
        rotation = Blend(fromRotation, toRotation, alpha);
    }
    // With a separate target the object keeps its own pose, so the next tick has nothing to undo
    // and the flag stays as it is.
    if (m_interpolationTarget) {
        m_interpolationTarget->SetPose(position, rotation);
        return;
    }
    Owner().SetPose(position, rotation);
    m_showsBlend = true;
}

}  // namespace engine::net
