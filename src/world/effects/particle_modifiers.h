#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace orvex {

/// Gives a system a new lifetime when it starts. Live particles keep the share of life that they have left.
class ParticleLifeShortener : public Component {
    DECLARE_TYPE(ParticleLifeShortener, Component);

private:
    void OnStart() override;

    Ref<ParticleSystem> m_particleSystem;
    float m_newLifeTime = 0.5f;  ///< Seconds.
};

/// Turns each particle's picture so that its right side points along the x-y part of its velocity.
class ParticleRotateToDirection : public Component {
    DECLARE_TYPE(ParticleRotateToDirection, Component);

private:
    void OnLateFrame() override;

    Ref<ParticleSystem> m_particleSystem;
};

/// Blends the simulation speed of its object's system, each time it is enabled.
class ParticleSimulationSpeedLerp : public Component {
    DECLARE_TYPE(ParticleSimulationSpeedLerp, Component);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void SetSpeed(float speed) const;

    float m_speedStart = 0;
    float m_speedEnd = 0;
    float m_lerpTime = 0;  ///< Seconds.
    Ref<ParticleSystem> m_particleSystem;
    float m_timer = 0;
};

/// Scales the forces of its object's system with the object's world scale.
class ParticleSystemScaler : public Component {
    DECLARE_TYPE(ParticleSystemScaler, Component);

public:
    /// The change of scale that is worth a resize.
    static constexpr float kScaleDelta = 0.001f;

    /// Takes the system's present settings as those of scale 1, and resizes it.
    void Initialise();
    void ResizeSystem(float scale);

private:
    void OnStart() override { Initialise(); }
    void OnFrame() override;

    Ref<ParticleSystem> m_thisSystem;
    float m_currentScale = 0;
    float m_initialGravity = 0;
    float m_initialNoiseStrength = 0;
    float m_initialNoiseFrequency = 0;
    float m_initialMaxVelocity = 0;
};

}  // namespace orvex
