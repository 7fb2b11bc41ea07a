#pragma once

#include <span>

#include "engine/particles/particle_simulation.h"
#include "engine/scene/staged_component.h"

namespace engine {

/// Whether a call also reaches the particle systems of an object's descendants.
enum class Descendants { Include, Skip };

/// Emits and moves particles; a `ParticleRenderer` beside it draws them. In content its settings are its own fields.
/// Disabling it stops and clears it.
///
///     { "type": "ParticleSystem", "bursts": [{ "count": 20 }], "lifetime": [0.3, 0.6], "speed": [2, 4], "gravity": 1 }
class ParticleSystem : public StagedComponent {
    DECLARE_TYPE(ParticleSystem, StagedComponent);

public:
    ParticleSettings& Settings() { return m_settings; }
    const ParticleSettings& Settings() const { return m_settings; }

    /// Resumes when paused; otherwise starts emitting, unless it still is.
    void Play(Descendants descendants = Descendants::Include);
    void Pause(Descendants descendants = Descendants::Include);
    /// Stops emitting. The particles live on.
    void Stop(Descendants descendants = Descendants::Include);
    void Clear(Descendants descendants = Descendants::Include);

    /// Alive, and neither paused nor stopped.
    bool IsPlaying() const { return !m_isPaused && !m_isStopped && IsRunning(); }
    bool IsPaused() const { return m_isPaused; }
    /// Whether it has particles, or will emit more.
    bool HasLife(Descendants descendants = Descendants::Include) const;

    // These work on a system that is not playing too.
    void Emit(int count) { EmitAt(Owner().Position(), count); }
    /// Moves the shape to a world position for this emission.
    void EmitAt(Vec3 position, int count);

    /// The live particles, to read and to change. Their order is not kept from frame to frame.
    std::span<Particle> Particles() { return m_simulation.Particles(); }
    std::span<const Particle> Particles() const { return m_simulation.Particles(); }
    int ParticleCount() const { return static_cast<int>(Particles().size()); }
    Mat4 SimulationToWorld() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step() override;
    bool IsIdle() const override { return m_isPaused || !IsRunning(); }

    bool IsRunning() const { return m_simulation.IsEmitting() || ParticleCount() > 0; }
    bool IsLocal() const { return m_settings.space == SimulationSpace::Local; }

    ParticleSettings m_settings;
    bool m_playOnEnable = true;

    ParticleSimulation m_simulation;
    bool m_isPaused = false;
    bool m_isStopped = false;
};

}  // namespace engine
