/*
 * Ties a scene object to a simulated body and settles which of their two poses counts. A pose
 * written to the object queues this component, and `Synchronise` turns it into a teleport, unless
 * the object was merely dragged along by one above. Poses go the other way through `Show`, which
 * records what the object then holds so that it is not mistaken for a change. Reading the position
 * or rotation synchronises first, so it reflects earlier writes. The body itself is made on first
 * need.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/simulation/shape_queries.h"

namespace engine {
namespace {

constexpr float kLeastMass = 1e-6f;

sim::World& Simulation() { return PhysicsScene::Get().Simulation(); }

// With a force of 10 and a mass of 2, `Force` adds 5 to the acceleration and `Acceleration` 10,
// while `Impulse` adds 5 to the velocity and `VelocityChange` 10.
bool IsInstant(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool IgnoresMass(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }

/// One number that is not finite would spread to every body that this one touches, and spoil the trees of boxes.
Vec3 Finite(Vec3 value, const char* what) {
    // One infinite or NaN part makes the sum so, and opposite infinities give NaN. Finite parts
    // whose sum overflows are refused too.
    if (!std::isfinite(value.x + value.y + value.z)) throw std::invalid_argument(fmt::format("{} is {}", what, value));
    return value;
}

}  // namespace

DESCRIBE_TYPE(Rigidbody) {
    FIELD_AS("m_mass", m_settings.mass);
    FIELD_AS("m_drag", m_settings.drag);
    FIELD_AS("m_angularDrag", m_settings.angularDrag);
    FIELD_AS("m_maxAngularVelocity", m_settings.maxAngularVelocity);
    FIELD_AS("m_sleepSpeed", m_settings.sleepSpeed);
    FIELD_AS("m_useGravity", m_settings.useGravity);
    FIELD_AS("m_isKinematic", m_settings.isKinematic);
    FIELD_AS("m_detectCollisions", m_settings.detectCollisions);
    FIELD_AS("m_constraints", m_settings.constraints);
    FIELD_AS("m_collisionDetection", m_settings.collisionDetection);
    FIELD(m_interpolate);
    OPERATION(SetKinematic);
    OPERATION(SetUseGravity);
    OPERATION(SetDetectCollisions);
    OPERATION(WakeUp);
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Check(Faults& faults) const {
    if (Mass() <= 0) faults.push_back("m_mass must be above 0");
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (std::exchange(m_settings.isKinematic, kinematic) == kinematic) return;
    // `OnFieldsChanged` has to come last, because it wakes the body that `Sleep` puts to rest. A
    // target left from `MovePosition` would otherwise outlive the change.
    Simulation().Sleep(Body());
    Body().ForgetTarget();
    OnFieldsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    // A sleeping body would otherwise hang where it is after gravity came on.
    if (std::exchange(m_settings.useGravity, useGravity) != useGravity) WakeUp();
}

void Rigidbody::SetMass(float kilograms) { m_settings.mass = std::max(kilograms, kLeastMass); }

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (std::exchange(m_settings.constraints, constraints) != constraints) WakeUp();
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (std::exchange(m_settings.detectCollisions, detect) != detect) OnFieldsChanged();
}

Vec3 Rigidbody::Position() const { return CurrentBody().pose.position; }
Quat Rigidbody::Rotation() const { return CurrentBody().pose.rotation; }
Vec3 Rigidbody::WorldCenterOfMass() const { return CurrentBody().CentreOfMass(); }

void Rigidbody::SetPosition(Vec3 position) {
    // Drops a pending `MovePosition`, which would otherwise pull the body away again in the next
    // step.
    Body().targetPosition.reset();
    Teleport({Finite(position, "The position"), Rotation()});
}

void Rigidbody::SetRotation(Quat rotation) {
    Body().targetRotation.reset();
    Teleport({Position(), Normalized(rotation)});
}

void Rigidbody::MovePosition(Vec3 position) {
    if (!IsKinematic() || !m_isSimulated) return SetPosition(position);
    Body().targetPosition = Finite(position, "The position");
    WakeUp();
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (!IsKinematic() || !m_isSimulated) return SetRotation(rotation);
    Body().targetRotation = Normalized(rotation);
    WakeUp();
}

Vec3 Rigidbody::Velocity() const { return Body().velocity; }
Vec3 Rigidbody::AngularVelocity() const { return Body().angularVelocity; }

void Rigidbody::SetVelocity(Vec3 velocity) {
    // Equal values return early, so writing the same velocity every frame does not keep the body
    // awake.
    if (IsKinematic() || velocity == Velocity()) return;
    Body().velocity = Finite(velocity, "The velocity");
    WakeUp();
}

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
    if (IsKinematic() || angularVelocity == AngularVelocity()) return;
    Body().angularVelocity = Finite(angularVelocity, "The angular velocity");
    WakeUp();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (IsKinematic() || Finite(force, "The force") == kZero) return;
    (IsInstant(mode) ? Body().velocity : Body().acceleration) += IgnoresMass(mode) ? force : force / Mass();
    WakeUp();
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (IsKinematic()) return;
    AddForce(force, mode);
    sim::Body& body = CurrentBody();
    // Modes that ignore mass multiply it back in to make a true torque: an acceleration of (0, 2,
    // 0) on a mass of 3, applied 1 m along x from the centre of mass, gives (0, 0, 6).
    const Vec3 torque = Cross(position - body.CentreOfMass(), IgnoresMass(mode) ? force * Mass() : force);
    (IsInstant(mode) ? body.angularVelocity : body.angularAcceleration) += body.SpinFrom(Finite(torque, "The torque"));
}

void Rigidbody::AddExplosionForce(float force, Vec3 center, float radius, float upwardBias, ForceMode mode) {
    // Measured from the true centre, not the lowered one: a surface 4 m away with a radius of 10
    // gets 0.6 of the force.
    const float share = radius > 0 ? Clamp01(1 - Distance(NearestSurfacePoint(center), center) / radius) : 1;
    const Vec3 source = center - kUp * upwardBias;
    Vec3 point = NearestSurfacePoint(source);
    // Coinciding points give no direction, so the push then goes through the centre of mass, and
    // straight up if that coincides with the source as well.
    if (Approximately(point, source)) point = WorldCenterOfMass();
    const Vec3 direction = Approximately(point, source) ? kUp : Normalized(point - source);
    AddForceAtPosition(direction * (force * share), point, mode);
}

Vec3 Rigidbody::NearestSurfacePoint(Vec3 point) const {
    // Starts from the centre of mass, which is also the answer for a body without solid fixtures.
    Vec3 nearest = WorldCenterOfMass();
    for (const sim::Fixture* fixture : Body().fixtures) {
        if (fixture->isTrigger) continue;
        const Vec3 candidate = sim::ClosestPoint(fixture->shape, point);
        if (DistanceSquared(candidate, point) < DistanceSquared(nearest, point)) nearest = candidate;
    }
    return nearest;
}

bool Rigidbody::IsSleeping() const { return !CurrentBody().IsAwake(); }

void Rigidbody::WakeUp() {
    if (m_isSimulated) Simulation().Wake(Body());
}

void Rigidbody::OnEnable() {
    m_isSimulated = true;
    m_shownPosition = Owner().Position();
    m_shownRotation = Owner().Rotation();
    Simulation().Teleport(Body(), {m_shownPosition, m_shownRotation});
    InvalidateCollidersUnder(Owner());
}

void Rigidbody::OnDisable() {
    m_isSimulated = false;
    Simulation().Remove(Body());
    if (Owner().IsActive()) InvalidateCollidersUnder(Owner());
}

void Rigidbody::OnPoseChanged() {
    if (m_isShowing || !m_isSimulated) return;
    PhysicsScene& scene = PhysicsScene::Get();
    // Assigned afresh at each change, so a later write by game code clears the mark and counts as
    // a teleport.
    m_wasDragged = scene.IsShowingBodies() && !IsKinematic();
    if (!std::exchange(m_isQueued, true)) scene.Queue(*this);
}

void Rigidbody::OnFieldsChanged() {
    for (sim::Fixture* fixture : Body().fixtures) {
        Simulation().Refilter(*fixture);
        fixture->owner->Invalidate();
    }
    WakeUp();
}

sim::Body& Rigidbody::Body() const {
    if (!m_body) m_body = std::make_unique<sim::Body>(const_cast<Rigidbody*>(this), m_settings);
    return *m_body;
}

sim::Body& Rigidbody::CurrentBody() const {
    PhysicsScene::Get().Synchronise();
    sim::Body& body = Body();
    // Before `OnEnable`, and while switched off, the object alone knows the pose.
    if (!m_isSimulated) body.pose = {Owner().Position(), Owner().Rotation()};
    return body;
}

void Rigidbody::Synchronise(PhysicsScene& scene) {
    m_isQueued = false;
    if (!m_isSimulated) return;
    sim::Pose pose = Body().pose;
    if (std::exchange(m_wasDragged, false)) return Show(pose);
    const sim::Pose written{Owner().Position(), Owner().Rotation()};
    // Position and rotation are judged apart. If the body is at x = 5 but shown at 4.8, writing
    // only the rotation leaves the position at 5 instead of adopting 4.8.
    if (std::exchange(m_shownPosition, written.position) != written.position) pose.position = written.position;
    if (std::exchange(m_shownRotation, written.rotation) != written.rotation) pose.rotation = written.rotation;
    if (pose != Body().pose) scene.Simulation().Teleport(Body(), pose);
}

void Rigidbody::Show(const sim::Pose& pose) {
    // The flag makes `OnPoseChanged` ignore this write. The pose is read back below rather than
    // copied from `pose`, as `Synchronise` compares with what the object returns.
    m_isShowing = true;
    Owner().SetPose(pose.position, pose.rotation);
    m_isShowing = false;
    m_wasDragged = false;
    // An object tells of a change only once its pose has been read since the last one.
    m_shownPosition = Owner().Position();
    m_shownRotation = Owner().Rotation();
    // Read for its side effect: without it a collider's object might not tell of its next move.
    for (const sim::Fixture* fixture : Body().fixtures) fixture->owner->Owner().PoseVersion();
}

void Rigidbody::Teleport(const sim::Pose& pose) {
    // While switched off this moves just the object, whose pose `OnEnable` later hands to the
    // simulation.
    Show(pose);
    if (m_isSimulated) Simulation().Teleport(Body(), pose);
}

void Rigidbody::InvalidateCollidersUnder(const Object& object) {
    for (Component* component : object.Components()) {
        if (Collider* collider = Cast<Collider>(component)) collider->Invalidate();
    }
    for (const Object* child : object.Children()) {
        if (child->IsActive()) InvalidateCollidersUnder(*child);
    }
}

}  // namespace engine
