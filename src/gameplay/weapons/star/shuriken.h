#pragma once

#include <array>
#include <optional>

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

namespace orvex {

class Fruit;
class Grabbable;
class ISound;

/// A throwing star, beside a grabbable. It cuts the fruit that its trigger touches, along the plane across its up, and
/// stops dead in the first surface that it hits.
class Shuriken : public Component {
    DECLARE_TYPE(Shuriken, Component);

public:
    struct PosRot {
        Vec3 m_pos;
        Quat m_rot;
    };

    /// Turns a throw towards the fruit nearest its line.
    static inline PerRun<bool> DoAimAssist;
    /// Keeps steering towards that fruit.
    static inline PerRun<bool> DoTrajectoryAssist;

    const Ref<Fruit>& TargetFruit() const { return m_targetFruit; }

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    void OnReleased();
    void ForgetTarget();
    /// Gives the point to aim at, if anything lies that way.
    std::optional<Vec3> PickTarget(Vec3 direction);
    void AimAt(Vec3 point);
    void Steer();

    Ref<ISound> m_throwSound;                      ///< Optional.
    Ref<ISound> m_hitSound;                        ///< Optional.
    float m_velocityDependentAdditionalForce = 3;  ///< The steering's extra share at the top of the speed range.
    RangedFloat m_speedRange{5, 15};
    float m_correctionForceMaxAngle = 30;  ///< Degrees off course beyond which it gives up.
    float m_correctionForce = 5;
    RangedVector3 m_autoAimVariation;  ///< Metres: to the side, across and along the aim.
    float m_autoAimRadius = 0.5F;

    Ref<Grabbable> m_grabbable;
    Ref<Rigidbody> m_rigidbody;             ///< From its release until it is grabbed again.
    std::array<PosRot, 2> m_posRotHistory;  ///< This physics step, and the one before.
    Ref<Fruit> m_targetFruit;
};

}  // namespace orvex
