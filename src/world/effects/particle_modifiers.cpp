/*
 * Changes the settings and live particles of particle systems through small components. The
 * lifetime is replaced once at start, while rotation, simulation speed and scale are kept up to
 * date frame by frame. Scaling works from the settings it first read, so repeated resizes don't
 * compound.
 */
#include "world/effects/particle_modifiers.h"

#include "engine/particles/particle_system.h"

namespace orvex {

DESCRIBE_TYPE(ParticleLifeShortener) {
    FIELD(m_particleSystem);
    FIELD(m_newLifeTime);
}

DESCRIBE_TYPE(ParticleRotateToDirection) { FIELD(m_particleSystem).Required(); }

DESCRIBE_TYPE(ParticleSimulationSpeedLerp) {
    FIELD(m_speedStart);
    FIELD(m_speedEnd);
    FIELD(m_lerpTime);
}

DESCRIBE_TYPE(ParticleSystemScaler) {
    OPERATION(Initialise);
    OPERATION(ResizeSystem);
}

void ParticleLifeShortener::OnStart() {
    if (!m_particleSystem) {
        Destroy(*this);
        return;
    }
    m_particleSystem->Settings().lifetime = m_newLifeTime;
    for (Particle& particle : m_particleSystem->Particles()) {
        // Age() is the share of life used up: at 0.25 and a new lifetime of 0.5, 0.375 s remain.
        particle.remainingLifetime = (1 - particle.Age()) * m_newLifeTime;
        particle.startLifetime = m_newLifeTime;
    }
}

void ParticleRotateToDirection::OnLateFrame() {
    if (!m_particleSystem) return;
    for (Particle& particle : m_particleSystem->Particles()) {
        particle.rotation = -SignedAngle(Vec2(1, 0), Vec2(particle.velocity));
    }
}

void ParticleSimulationSpeedLerp::OnCreate() {
    m_particleSystem = GetComponent<ParticleSystem>();
    if (!m_particleSystem) Destroy(*this);
}

void ParticleSimulationSpeedLerp::OnEnable() {
    m_timer = 0;
    SetSpeed(m_speedStart);
}

void ParticleSimulationSpeedLerp::OnFrame() {
    m_timer += Time::Delta();
    // The comparison also keeps a lerp time of 0 from dividing, as it goes straight to the end
    // speed.
    SetSpeed(m_timer < m_lerpTime ? Lerp(m_speedStart, m_speedEnd, m_timer / m_lerpTime) : m_speedEnd);
}

void ParticleSimulationSpeedLerp::SetSpeed(float speed) const {
    if (m_particleSystem) m_particleSystem->Settings().simulationSpeed = speed;
}

// Run it only while the settings are unscaled: gravity 2 at scale 3 becomes 6, and a second run
// would take 6 as the base.
void ParticleSystemScaler::Initialise() {
    m_thisSystem = GetComponent<ParticleSystem>();
    if (m_thisSystem) {
        const ParticleSettings& settings = m_thisSystem->Settings();
        m_initialGravity = settings.gravity;
        m_initialNoiseStrength = settings.noiseStrength;
        m_initialNoiseFrequency = settings.noiseFrequency;
        m_initialMaxVelocity = settings.speedLimit;
    }
    ResizeSystem(Owner().WorldScale().x);
}

void ParticleSystemScaler::OnFrame() {
    const float scale = Owner().WorldScale().x;
    // Measured against the last applied scale, not the last frame's, so slow growth adds up until
    // it triggers a resize.
    if (std::abs(scale - m_currentScale) > kScaleDelta) ResizeSystem(scale);
}

void ParticleSystemScaler::ResizeSystem(float scale) {
    m_currentScale = scale;
    if (!m_thisSystem) return;
    ParticleSettings& settings = m_thisSystem->Settings();
    settings.gravity = m_initialGravity * scale;
    if (settings.space != SimulationSpace::World) return;
    settings.noiseStrength = m_initialNoiseStrength * scale;
    if (scale != 0) settings.noiseFrequency = m_initialNoiseFrequency / scale;
    // An infinite limit stays as it is; multiplied by a scale of 0 it would be NaN.
    if (m_initialMaxVelocity < kInfinity) settings.speedLimit = m_initialMaxVelocity * scale;
}

}  // namespace orvex
