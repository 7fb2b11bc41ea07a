/*
 * Turns objects towards gravity by a small amount in each physics step and keeps no velocity, so
 * the current pose is the only state carried from one step to the next. Both components take the
 * hanging axis in world space, let PulledByGravity bend it, and bring the result into a local
 * frame, where the rotation from `m_up` becomes the new local rotation.
 */
#include "core/components/simple_joints.h"

#include "engine/physics/physics.h"

namespace orvex {
namespace {

// The result has unit length, so the strength sets how far the direction turns. With a gravity of
// 9.81, a step of 0.02 s and strength 1, a level axis gains 0.196 downwards and turns by about 11
// degrees.
Vec3 PulledByGravity(Vec3 direction, float strength) {
    return Normalized(direction + Physics::Gravity() * (Time::PhysicsStep() * strength));
}

/// Without a frame, the world's is used.
Quat RotationOf(const Object* frame) { return frame ? frame->Rotation() : Quat(); }

}  // namespace

DESCRIBE_TYPE(SimpleArcJoint) {
    FIELD(m_normal);
    FIELD(m_up);
    FIELD(m_connectedBody);
    FIELD(m_clampRotation);
    FIELD(m_maxRotation);
}

void SimpleArcJoint::OnPhysicsStep() {
    const Quat toBody = Inverse(RotationOf(m_connectedBody ? m_connectedBody.Get() : Owner().Parent()));
    const Vec3 hanging = Owner().TransformDirection(m_up);
    // Dropping the part along the hinge keeps the swing in the hinge's plane.
    const Vec3 pulled = ProjectOnPlane(toBody * PulledByGravity(hanging, 1), m_normal);
    if (!m_clampRotation) return Owner().SetLocalRotation(FromToRotation(m_up, pulled));

    const float current = SignedAngle(m_up, toBody * hanging, m_normal);
    // Counting on from the current angle keeps the target from wrapping at 180 degrees. From 170
    // with a pull towards -175, the difference is 15 and the target 185, which clamps to the upper
    // limit; a bare -175 would jump to the lower one.
    const float target = current + DeltaAngle(current, SignedAngle(m_up, pulled, m_normal));
    Owner().SetLocalRotation(AngleAxis(Clamp(target, m_maxRotation.m_min, m_maxRotation.m_max), m_normal));
}

DESCRIBE_TYPE(SimpleGravityBone) {
    FIELD(m_up);
    FIELD(m_gravityMultiplier);
    FIELD(m_transforms);
}

void SimpleGravityBone::OnPhysicsStep() {
    // Bones turn in list order, and each reads its direction and its parent's rotation after those
    // before it were set.
    for (const Ref<Object>& bone : m_transforms) {
        const Vec3 pulled = PulledByGravity(bone->TransformDirection(m_up), m_gravityMultiplier);
        bone->SetLocalRotation(FromToRotation(m_up, Inverse(RotationOf(bone->Parent())) * pulled));
    }
}

}  // namespace orvex
