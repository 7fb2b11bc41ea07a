/*
 * Keeps one rigid body's mass, pose and velocities, and trades them with its Bullet counterpart.
 * The centre of mass and inertia come from the solid fixtures, stay in the body's own axes and are
 * worked out again only after `InvalidateMass`. A dynamic body gains speed in `Accelerate` and
 * moves in `Advance`, while a kinematic one gets pose and velocities together from `FollowTarget`.
 * Round a solve the order is `CopyPose`, `CopyMotion`, `TakeSolution`, with the pose left alone in
 * between.
 */
#include "engine/physics/simulation/body.h"

#include "engine/physics/simulation/fixture.h"

namespace engine::sim {
namespace {

constexpr float kSpinPerRestSpeed = 5;  ///< Radians per metre.
/// A needle would otherwise spin about its length at a touch, faster than the solver can follow.
constexpr float kLeastInertiaRatio = 0.02f;
constexpr float kLeastInertia = 1e-6f;

/// One fixture's share of a body, taken as a solid sphere or as the box around it.
struct Lump {
    float volume = 0;
    Vec3 centre;
    Vec3 spread;  ///< The mean square distance from its centre along each of the body's axes.
};

Lump LumpOf(const Fixture& fixture) {
    const Bounds& local = fixture.shape.LocalBounds();
    const Vec3 half = glm::max(local.extents, 1e-3f);
    const float boxVolume = 8 * half.x * half.y * half.z;
    const Vec3 centre = fixture.offset * local.center;
    // The box round a sphere of radius 0.5 has volume 1, and pi / 6 of that is the sphere's 0.524.
    if (fixture.shape.Kind() == ShapeKind::Sphere) return {boxVolume * kPi / 6, centre, half * half / 5.f};
    const Mat3 axes = glm::mat3_cast(fixture.offset.rotation);
    // Squared matrix entries carry the box's spread over to the body's axes; the cross terms are
    // dropped, so inertia stays a plain vector.
    return {boxVolume, centre, glm::matrixCompMult(axes, axes) * (half * half / 3.f)};
}

/// The axis times the angle in radians, the short way round. Precise for small turns too.
Vec3 RotationVector(Quat turn) {
    const Vec3 axis = Vec3(turn.x, turn.y, turn.z) * Sign(turn.w);
    const float sine = Length(axis);
    // The length is the sine of half the angle: for a quarter turn both arguments are 0.707,
    // giving 2 * 0.785 = 1.571.
    return sine > 0 ? axis * (2 * std::atan2(sine, std::abs(turn.w)) / sine) : kZero;
}

}  // namespace

void Body::UpdateMass() {
    if (!std::exchange(m_massIsStale, false)) return;
    float volume = 0;
    Vec3 moment;
    Vec3 secondMoment;
    for (const Fixture* fixture : fixtures) {
        if (fixture->isTrigger) continue;
        const Lump lump = LumpOf(*fixture);
        volume += lump.volume;
        moment += lump.centre * lump.volume;
        secondMoment += (lump.spread + lump.centre * lump.centre) * lump.volume;
    }
    // These stand when no fixture is solid.
    m_localCentre = kZero;
    m_inertiaPerKilogram = kOne;
    if (volume <= 0) return;
    m_localCentre = moment / volume;
    // Mean of squares less square of mean. Unit cubes at x = -1 and x = 1 spread 1.083 along x and
    // 0.083 along y and z, so the inertia is (0.167, 1.167, 1.167).
    const Vec3 spread = secondMoment / volume - m_localCentre * m_localCentre;
    const Vec3 inertia(spread.y + spread.z, spread.x + spread.z, spread.x + spread.y);
    const float largest = std::max({inertia.x, inertia.y, inertia.z});
    m_inertiaPerKilogram = glm::max(inertia, std::max(largest * kLeastInertiaRatio, kLeastInertia));
}

Vec3 Body::CentreOfMass() {
    UpdateMass();
    return pose * m_localCentre;
}

Vec3 Body::SpinFrom(Vec3 angularImpulse) {
    UpdateMass();
    // The inertia is diagonal only in the body's axes, so the impulse is turned into them and the
    // result back out.
    return pose.rotation * ((Inverse(pose.rotation) * angularImpulse) / (m_inertiaPerKilogram * settings.mass));
}

Vec3 Body::FreeAxes(RigidbodyConstraints xAxis) const {
    const int frozen = static_cast<int>(settings.constraints);
    const int bit = static_cast<int>(xAxis);
    // The flags for y and z must be the two bits above that for x. A free axis gives 1, a frozen
    // one 0.
    return {!(frozen & bit), !(frozen & bit << 1), !(frozen & bit << 2)};
}

void Body::LimitVelocity() {
    if (settings.constraints != RigidbodyConstraints::None) {
        velocity *= FreeAxes(RigidbodyConstraints::FreezePositionX);
        angularVelocity *= FreeAxes(RigidbodyConstraints::FreezeRotationX);
    }
    angularVelocity = ClampLength(angularVelocity, settings.maxAngularVelocity);
}

bool Body::FollowTarget(float step) {
    const Pose next{targetPosition.value_or(pose.position), targetRotation.value_or(pose.rotation)};
    ForgetTarget();
    const bool moved = next != pose;
    velocity = (next.position - pose.position) / step;
    // Without a move the spin is set to exactly zero, so rounding in the product can't leave a
    // trace of it.
    angularVelocity = moved ? RotationVector(next.rotation * Inverse(pose.rotation)) / step : kZero;
    previousPose = std::exchange(pose, next);
    return moved;
}

void Body::ForgetTarget() {
    targetPosition.reset();
    targetRotation.reset();
}

void Body::Accelerate(Vec3 gravity, float step) {
    velocity += (std::exchange(acceleration, kZero) + (settings.useGravity ? gravity : kZero)) * step;
    angularVelocity += std::exchange(angularAcceleration, kZero) * step;
    // Clamped so that heavy drag stops a body rather than reversing it: drag 60 over 0.02 s would
    // give -0.2.
    velocity *= Clamp01(1 - settings.drag * step);
    angularVelocity *= Clamp01(1 - settings.angularDrag * step);
    LimitVelocity();
    previousPose = pose;
}

void Body::Advance(Vec3 motion, float step) {
    pose.position += motion;
    const float spin = Length(angularVelocity);
    if (spin <= kTinyLength) return;
    // Taken after the move and before the turn, so that the last line can put the origin back
    // round an unmoved centre.
    const Vec3 centre = CentreOfMass();
    pose.rotation = Normalized(AngleAxis(Degrees(spin * step), angularVelocity) * pose.rotation);
    pose.position = centre - pose.rotation * m_localCentre;
}

bool Body::IsSlow() const {
    const float speed = settings.sleepSpeed;
    return LengthSquared(velocity) < Square(speed) &&
           LengthSquared(angularVelocity) < Square(kSpinPerRestSpeed * speed);
}

void Body::CopyPose() { m_solved.setWorldTransform(ToBullet(Pose{CentreOfMass(), pose.rotation})); }

void Body::CopyMotion() {
    const float mass = IsDynamic() ? settings.mass : 0;
    // Reads the inertia as it stands. `CopyPose` must have run first: it refreshes the mass, and
    // sets the rotation that `updateInertiaTensor` uses.
    m_solved.setMassProps(mass, ToBullet(m_inertiaPerKilogram * mass));
    m_solved.setCollisionFlags(IsDynamic() ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
    m_solved.setLinearFactor(ToBullet(FreeAxes(RigidbodyConstraints::FreezePositionX)));
    m_solved.setAngularFactor(ToBullet(FreeAxes(RigidbodyConstraints::FreezeRotationX)));
    m_solved.updateInertiaTensor();
    // A kinematic body's velocity is that of its origin.
    const Vec3 lever = IsDynamic() ? kZero : CentreOfMass() - pose.position;
    m_solved.setLinearVelocity(ToBullet(velocity + Cross(angularVelocity, lever)));
    m_solved.setAngularVelocity(ToBullet(angularVelocity));
}

void Body::TakeSolution() {
    velocity = FromBullet(m_solved.getLinearVelocity());
    angularVelocity = FromBullet(m_solved.getAngularVelocity());
    // The solver undoes overlaps by shifting its own transform; only that shift is added here.
    pose.position += FromBullet(m_solved.getWorldTransform().getOrigin()) - CentreOfMass();
    LimitVelocity();
}

}  // namespace engine::sim
