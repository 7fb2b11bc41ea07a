#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/body_settings.h"
#include "engine/physics/simulation/bullet_math.h"

namespace engine {
class Rigidbody;
}

namespace engine::sim {

struct Fixture;

/// A rigid body as the simulation sees it: its motion, its mass and the fixtures that move with it.
class Body {
public:
    /// The settings stay the caller's, who tells the world when they change.
    Body(Rigidbody* owner, const BodySettings& settings) : owner(owner), settings(settings) {}

    bool IsDynamic() const { return !settings.isKinematic; }
    bool IsAwake() const { return awakeIndex >= 0; }

    void InvalidateMass() { m_massIsStale = true; }
    Vec3 CentreOfMass();
    /// The change of angular velocity that an angular impulse makes.
    Vec3 SpinFrom(Vec3 angularImpulse);
    /// Stops the motion along frozen axes, and any spin beyond the maximum.
    void LimitVelocity();

    /// Takes a kinematic body to its target, and derives its velocities. Says whether it moved.
    bool FollowTarget(float step);
    void ForgetTarget();
    void Accelerate(Vec3 gravity, float step);
    /// Moves the centre of mass by `motion`, and turns about it for the length of the step.
    void Advance(Vec3 motion, float step);
    bool IsSlow() const;

    /// Bullet's counterpart, which lies at the centre of mass. Only `CopyPose` and `CopyMotion` bring it up to date.
    btRigidBody& Solved() { return m_solved; }
    void CopyPose();
    void CopyMotion();
    void TakeSolution();

    Rigidbody* const owner;
    const BodySettings& settings;
    Pose pose;
    Pose previousPose;  ///< Before the last step.
    std::optional<Vec3> targetPosition;
    std::optional<Quat> targetRotation;
    Vec3 velocity;
    Vec3 angularVelocity;
    Vec3 acceleration;  ///< Gathered for the next step, like `angularAcceleration`.
    Vec3 angularAcceleration;
    std::vector<Fixture*> fixtures;

    int awakeIndex = -1;
    float restTime = 0;
    uint64_t solvedInStep = 0;
    uint64_t islandInStep = 0;

private:
    void UpdateMass();
    Vec3 FreeAxes(RigidbodyConstraints xAxis) const;

    btRigidBody m_solved{1, nullptr, nullptr};
    Vec3 m_localCentre;
    Vec3 m_inertiaPerKilogram = kOne;
    bool m_massIsStale = true;
};

}  // namespace engine::sim
