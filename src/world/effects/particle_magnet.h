#pragma once

#include <cstdint>
#include <vector>

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
struct Particle;
}  // namespace engine

namespace orvex {

/// Pulls particles towards its object, and can swallow them there. It is meant for upright boards: the distances that
/// kill are measured in x and y only. Disabling it kills every particle.
class ParticleMagnet : public Component {
    DECLARE_TYPE(ParticleMagnet, Component);

public:
    /// Once for each particle.
    Event<> OnParticleKilled;

    void AddParticleSystem(Ref<ParticleSystem> system);

    /// How many particles it remembers: those that it saw alive in the last frame.
    int TrackedParticleCount() const { return static_cast<int>(m_tracked.size()); }

private:
    struct Tracked {
        std::uint32_t seed = 0;
        float delay = 0;
        float previousDistanceSquared = kInfinity;
    };

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

    /// Returns how many it killed.
    int Attract(ParticleSystem& system);
    Tracked Recall(const Particle& particle) const;
    bool ShouldKill(Tracked& tracked, Vec3 toMagnet) const;
    void ReportKills(int count);

    Ref<ParticleSystem> m_particleSystem;  ///< Optional.
    float m_force = 5;                     ///< A speed or, when additive, an acceleration.
    bool m_additiveForce = false;
    float m_killParticlesWithinRange = 0;           ///< Metres; off at 0.
    bool m_killParticlesMovingFurtherAway = false;  ///< Kills what overshoots, in place of the range.
    RangedFloat m_delayRange;                       ///< Seconds for which a new particle is left alone.

    float m_killParticleRangeSquared = 0;
    std::vector<Ref<ParticleSystem>> m_particleSystems;
    std::vector<Tracked> m_tracked;  ///< By seed.
    std::vector<Tracked> m_survivors;
};

/// Marks an object whose particles a magnet is meant to attract.
class ParticleMagnetToAttract : public Component {
    DECLARE_TYPE(ParticleMagnetToAttract, Component);
};

}  // namespace orvex
