#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Fruit;

/// Flies a fruit by its own velocity and acceleration, on a clock that games can slow. While it is passive it only
/// measures the velocity. Disabling it zeroes both velocities.
class FruitPhysics : public Component {
    DECLARE_TYPE(FruitPhysics, Component);

public:
    /// Metres a second squared, along the world's up.
    static constexpr float DefaultGravity = -3.5F;
    /// Scales the time of every fruit.
    static inline PerRun<float> BlitzDtMultiplier{1.0F};

    /// The time scale that the waves ask for.
    float ExtraDtMultiplier() const;
    /// At the end of the last physics step.
    Vec3 PreviousPosition() const { return m_lastPosition; }
    void SetPaused(bool paused) { m_isPaused = paused; }
    /// Holds it still for that many scaled seconds.
    void PausePhysics(float duration);

    Vec3 Velocity;
    Vec3 AngularVelocity;  ///< Euler degrees a second, about the world's axes.
    Vec3 Acceleration;
    float DtMultiplier = 1;
    bool IsPassive = false;

    bool m_simulateInUpdate = true;
    bool m_isRepelCollider = true;  ///< While skewered, it pushes away the fruit that have the next switch on.
    bool m_repelFromOtherFruit = false;
    float m_repelForceFromOtherFruit = 10;  ///< Metres a second, added in every step.
    float m_repelColliderScale = 1.5F;
    Ref<Fruit> m_repelFromSpecificFruit;
    float m_repelForceFromSpecificFruit = 10;  ///< Metres a second squared.
    float m_repelRadiusFromSpecificFruit = 1;

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

    void Integrate(float dt);
    void RepelFromSkeweredFruit();
    Routine HoldStill(float duration);
    void EndHold();

    Ref<Fruit> m_fruit;
    Vec3 m_lastPosition;
    bool m_isPaused = false;
    int m_holds = 0;
    bool m_simulatedBeforeHold = true;
};

}  // namespace orvex
