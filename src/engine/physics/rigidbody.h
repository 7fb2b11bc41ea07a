#pragma once

#include <memory>

#include "engine/physics/body_settings.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsScene;

namespace sim {
class Body;
struct Pose;
}  // namespace sim

/// Moves its object and the colliders at or below it: by forces if dynamic, by `MovePosition` if kinematic.
///
/// Writing the object's pose teleports it. Switching it off stops it.
class Rigidbody : public Component {
    DECLARE_TYPE(Rigidbody, Component);

public:
    Rigidbody();
    ~Rigidbody() override;

    bool IsKinematic() const { return m_settings.isKinematic; }
    /// A change stops it.
    void SetKinematic(bool kinematic);
    bool UsesGravity() const { return m_settings.useGravity; }
    void SetUseGravity(bool useGravity);
    float Mass() const { return m_settings.mass; }
    void SetMass(float kilograms);
    float Drag() const { return m_settings.drag; }
    void SetDrag(float drag) { m_settings.drag = drag; }
    float AngularDrag() const { return m_settings.angularDrag; }
    void SetAngularDrag(float drag) { m_settings.angularDrag = drag; }
    float MaxAngularVelocity() const { return m_settings.maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond) { m_settings.maxAngularVelocity = radiansPerSecond; }
    RigidbodyConstraints Constraints() const { return m_settings.constraints; }
    /// The next step takes away the velocity along a frozen axis.
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetection CollisionDetectionMode() const { return m_settings.collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetection mode) { m_settings.collisionDetection = mode; }
    bool DetectsCollisions() const { return m_settings.detectCollisions; }
    /// Without, it still moves and queries still find it, but it meets nothing.
    void SetDetectCollisions(bool detect);
    bool Interpolates() const { return m_interpolate; }
    /// Shows it between its last two poses, so that it moves evenly when frames and steps differ in length.
    void SetInterpolate(bool interpolate) { m_interpolate = interpolate; }

    Vec3 Position() const;
    Quat Rotation() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    /// A kinematic body gets there in the next step, and then reads the velocity of that move. Others teleport.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    Vec3 WorldCenterOfMass() const;

    // A kinematic body ignores the setters and the forces below.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Radians a second, about world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 angularVelocity);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    /// Fades to nothing at `radius`, unless that is 0, and pushes as if from `upwardBias` metres below `center`.
    void AddExplosionForce(float force, Vec3 center, float radius, float upwardBias = 0,
                           ForceMode mode = ForceMode::Force);

    /// A body that has lain still for half a second sleeps, at no cost, until something disturbs it.
    bool IsSleeping() const;
    void WakeUp();

    void Check(Faults& faults) const override;

private:
    friend class Collider;
    friend class PhysicsScene;

    void OnEnable() override;
    void OnDisable() override;
    void OnPoseChanged() override;
    void OnFieldsChanged() override;

    sim::Body& Body() const;
    /// The same, with the latest pose and colliders.
    sim::Body& CurrentBody() const;
    void Synchronise(PhysicsScene& scene);
    /// Gives the object a pose without that counting as a teleport.
    void Show(const sim::Pose& pose);
    void Teleport(const sim::Pose& pose);
    Vec3 NearestSurfacePoint(Vec3 point) const;
    static void InvalidateCollidersUnder(const Object& object);

    BodySettings m_settings;
    bool m_interpolate = false;

    mutable std::unique_ptr<sim::Body> m_body;
    Vec3 m_shownPosition;  ///< What the object had when the two last agreed, like `m_shownRotation`.
    Quat m_shownRotation;
    bool m_isSimulated = false;  ///< Between `OnEnable` and `OnDisable`.
    bool m_isQueued = false;
    bool m_isShowing = false;
    bool m_wasDragged = false;  ///< Its object was moved only because a body above it was.
};

/// Unlike other components, a body goes at once: the same frame may well look for one and add another.
inline void Destroy(Rigidbody& body) { DestroyImmediate(body); }

}  // namespace engine
