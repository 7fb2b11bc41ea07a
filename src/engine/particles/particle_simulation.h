#pragma once

#include <span>
#include <vector>

#include "engine/math/random.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_settings.h"

namespace engine {

/// The live particles of one system and the clock that emits them. It knows nothing of scenes: `emitter` is the matrix
/// from the shape's frame to the simulation space.
class ParticleSimulation {
public:
    void Seed(std::uint64_t seed);

    /// Starts the first cycle of emission, after the start delay.
    void StartEmitting(const ParticleSettings& settings);
    void StopEmitting() { m_emitting = false; }
    [[nodiscard]] bool IsEmitting() const { return m_emitting; }

    /// Adds as many of `count` particles as there is room for.
    void Emit(const ParticleSettings& settings, const Mat4& emitter, int count);

    /// `down` is the world's downward unit vector as the simulation space sees it.
    void Step(const ParticleSettings& settings, const Mat4& emitter, Vec3 down, float seconds);

    void Clear() { m_particles.clear(); }

    [[nodiscard]] std::span<Particle> Particles() { return m_particles; }
    [[nodiscard]] std::span<const Particle> Particles() const { return m_particles; }

private:
    void AgeAndMove(Vec3 acceleration, float seconds);
    void LimitSpeed(const ParticleSettings& settings, float seconds);
    void Drift(const ParticleSettings& settings, float seconds);
    void Swirl(const ParticleSettings& settings, float seconds);
    void AdvanceEmission(const ParticleSettings& settings, const Mat4& emitter, float seconds);
    float Draw(ParticleRange range) { return m_random.Range(range.min, range.max); }

    std::vector<Particle> m_particles;
    RandomSource m_random;
    std::uint32_t m_lastSeed = 0;
    bool m_emitting = false;
    float m_cycleTime = 0;  ///< Negative during the start delay.
    float m_owed = 0;       ///< The fraction of a particle that the rate has earned.
    float m_swirlPhase = 0;
};

}  // namespace engine
