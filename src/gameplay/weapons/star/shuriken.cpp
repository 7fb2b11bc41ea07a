/*
 * Aims a thrown star at a fruit, cuts fruit on trigger contact and freezes the star where it
 * strikes the environment. A release starts the flight: it fetches the rigid body, picks the
 * target and may turn the velocity towards it. Physics steps then record the pose and push the
 * star towards that target while one is set. The step and collision handlers do nothing until the
 * first release has set m_rigidbody.
 */
#include "gameplay/weapons/star/shuriken.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/types/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/fruit/fruit.h"
#include "player/grabbing/grabbable.h"

namespace orvex {
namespace {

constexpr float kLookAheadDistance = 100;

}  // namespace

DESCRIBE_TYPE(Shuriken) {
    FIELD(m_throwSound);
    FIELD(m_hitSound);
    FIELD(m_velocityDependentAdditionalForce);
    FIELD(m_speedRange);
    FIELD(m_correctionForceMaxAngle);
    FIELD(m_correctionForce);
    FIELD(m_autoAimVariation);
    FIELD(m_autoAimRadius);
}

void Shuriken::OnCreate() {
    m_grabbable = GetComponent<Grabbable>();
    m_grabbable->OnGrab.Subscribe(this, &Shuriken::ForgetTarget);
    m_grabbable->OnRelease.Subscribe(this, &Shuriken::OnReleased);
}

void Shuriken::ForgetTarget() {
    // The field is emptied before the fruit is let go of, so a second call finds null and does
    // nothing. Both a grab and the fruit's own destruction lead here.
    if (const Ref<Fruit> target = std::exchange(m_targetFruit, nullptr)) {
        target->OnThisFruitDestroyed.Unsubscribe(this, &Shuriken::ForgetTarget);
    }
}

void Shuriken::OnReleased() {
    m_rigidbody = GetComponent<Rigidbody>();
    m_rigidbody->SetCollisionDetectionMode(CollisionDetection::ContinuousSpeculative);
    m_rigidbody->SetInterpolate(true);
    // Both entries start at the release pose, so a hit before two steps have run still reads a
    // rotation from this throw.
    m_posRotHistory.fill({Owner().Position(), Owner().Rotation()});
    if (m_throwSound) m_throwSound->Play(AudioManager::Instance(), Owner().Position());

    const std::optional<Vec3> aimPoint = PickTarget(Normalized(m_rigidbody->Velocity()));
    // The target is followed even with aim assist off, because the steering reads it too.
    if (m_targetFruit) m_targetFruit->OnThisFruitDestroyed.Subscribe(this, &Shuriken::ForgetTarget);
    if (aimPoint && *DoAimAssist) AimAt(*aimPoint);
}

std::optional<Vec3> Shuriken::PickTarget(Vec3 direction) {
    const Vec3 position = Owner().Position();
    std::array<RaycastHit, 32> buffer;
    const auto hits = Physics::SphereCastAll({position, direction}, m_autoAimRadius, buffer, kLookAheadDistance,
                                             LayerMask::Of(Layers::Fruit()));
    if (hits.empty()) return {};
    // Ranks by angle, not by distance. Of two fruits both 0.4 m off the line, one 10 m away (about
    // 2 degrees) beats one 2 m away (about 11).
    const auto offCourse = [&](const RaycastHit& hit) {
        return Angle(direction, hit.collider->Owner().Position() - position);
    };
    const Object& best = std::ranges::min_element(hits, {}, offCourse)->collider->Owner();
    m_targetFruit = best.GetComponent<Fruit>();
    return best.Position();
}

void Shuriken::AimAt(Vec3 point) {
    const Vec3 aim = point - Owner().Position();
    const Vec3 along = Normalized(aim);
    const Vec3 side = Cross(kUp, along);
    const Vec3 stray = m_autoAimVariation.GetRandomValue();
    // The stray is added before normalising, so it counts at the fruit's distance: on a level aim,
    // 0.2 to the side turns the throw about 6 degrees at 2 m but about 1 at 10 m. The throw keeps
    // its speed.
    const Vec3 direction = Normalized(aim + side * stray.x + Cross(along, side) * stray.y + along * stray.z);
    m_rigidbody->SetVelocity(direction * Length(m_rigidbody->Velocity()));
}

void Shuriken::OnPhysicsStep() {
    if (!m_rigidbody) return;
    // Moves the last step's pose to slot 1 and writes the current one to slot 0, in one statement.
    m_posRotHistory[1] = std::exchange(m_posRotHistory[0], {m_rigidbody->Position(), m_rigidbody->Rotation()});
    if (!m_rigidbody->IsKinematic() && *DoTrajectoryAssist && m_targetFruit) Steer();
}

void Shuriken::Steer() {
    const Vec3 velocity = m_rigidbody->Velocity();
    const Vec3 heading = Normalized(velocity);
    const Vec3 toTarget = Normalized(m_targetFruit->Owner().Position() - Owner().Position());
    // Skips the push for this step but keeps the target, so steering resumes if the star comes
    // back within the angle.
    if (Dot(toTarget, heading) <= 0 || Angle(toTarget, heading) > m_correctionForceMaxAngle) return;
    // With the defaults, the force is 5 at 5 m/s or slower and 5 * (1 + 3) = 20 at 15 m/s or
    // faster.
    const float haste = Clamp01(m_speedRange.GetNormalizedValueInRange(Length(velocity)));
    m_rigidbody->AddForce(Normalized(toTarget - heading) * m_correctionForce *
                          (1 + m_velocityDependentAdditionalForce * haste));
}

void Shuriken::OnTriggerEnter(Collider& other) {
    const Ref<Fruit> fruit = other.Owner().Layer() == Layers::Fruit() ? other.GetComponentInParent<Fruit>() : nullptr;
    if (!fruit) return;
    // The plane runs through the fruit's own position, not the point of contact, so a grazing
    // touch still cuts across the middle.
    fruit->Slice({.m_sliceableObject = fruit->SliceableObject(),
                  .m_slicePlane = Plane::FromNormalAndPoint(Owner().Up(), fruit->Owner().Position()),
                  .m_sliceImpactPoint = Owner().Position(),
                  .m_velocity = m_grabbable->InstantVelocity(),
                  .m_slicerId = "SHURIKEN"});
}

void Shuriken::OnCollisionEnter(const Collision& collision) {
    if (!m_rigidbody || collision.collider->Owner().Layer() != Layers::Environment()) return;
    // Being kinematic also ends the steering, which OnPhysicsStep checks for.
    m_rigidbody->SetKinematic(true);
    m_rigidbody->SetConstraints(RigidbodyConstraints::FreezeAll);
    // The impact may already have turned the star, so it takes the rotation of the earlier
    // recorded step.
    m_rigidbody->SetRotation(m_posRotHistory[1].m_rot);
    if (m_hitSound) m_hitSound->Play(AudioManager::Instance(), Owner().Position());
}

}  // namespace orvex
