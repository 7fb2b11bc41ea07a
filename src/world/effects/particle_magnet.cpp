/*
 * Steers the live particles of its systems towards its object in each late frame and kills those
 * that meet the chosen rule. What it knows of a particle is carried between frames under the
 * particle's random seed: Attract recalls it, updates it and stores it among the survivors, which
 * then become the tracked list. Kills are counted during the pass and reported after it.
 */
#include "world/effects/particle_magnet.h"

#include <algorithm>
#include <utility>

#include "engine/particles/particle_system.h"

namespace orvex {

DESCRIBE_TYPE(ParticleMagnet) {
    FIELD(m_particleSystem);
    FIELD(m_force);
    FIELD(m_additiveForce);
    FIELD(m_killParticlesWithinRange);
    FIELD(m_killParticlesMovingFurtherAway);
    FIELD(m_delayRange);
    OPERATION(AddParticleSystem);
}

DESCRIBE_TYPE(ParticleMagnetToAttract) {}

void ParticleMagnet::AddParticleSystem(Ref<ParticleSystem> system) {
    // A system listed twice would have its particles pulled and tracked twice in a frame.
    if (system && std::ranges::count(m_particleSystems, system) == 0) m_particleSystems.push_back(system);
}

void ParticleMagnet::OnEnable() { m_killParticleRangeSquared = Square(m_killParticlesWithinRange); }

void ParticleMagnet::OnLateFrame() {
    // Repeated each frame, which is harmless because null and known systems are ignored. Null
    // entries are removed next, since the loop dereferences each one.
    AddParticleSystem(m_particleSystem);
    std::erase(m_particleSystems, nullptr);

    m_survivors.clear();
    int killed = 0;
    for (const auto& system : m_particleSystems) killed += Attract(*system);
    // Recall does a binary search by seed, so the list must be sorted before it becomes the
    // tracked one.
    std::ranges::sort(m_survivors, {}, &Tracked::seed);
    std::swap(m_tracked, m_survivors);
    ReportKills(killed);
}

void ParticleMagnet::OnDisable() {
    int killed = 0;
    for (const auto& system : m_particleSystems) {
        if (!system) continue;
        // Only particles still alive are counted: a remaining lifetime of 1.5 adds one, and 0 adds
        // nothing.
        for (Particle& particle : system->Particles()) killed += std::exchange(particle.remainingLifetime, 0) > 0;
    }
    m_tracked.clear();
    ReportKills(killed);
}

int ParticleMagnet::Attract(ParticleSystem& system) {
    ParticleSettings& settings = system.Settings();
    const bool isLocal = settings.space == SimulationSpace::Local;
    // Particles simulated in local space have local positions, so the magnet's position is
    // converted to match them.
    const Vec3 magnet = isLocal ? system.Owner().InverseTransformPoint(Owner().Position()) : Owner().Position();

    int killed = 0;
    for (Particle& particle : system.Particles()) {
        if (particle.remainingLifetime <= 0) continue;
        Tracked tracked = Recall(particle);
        // With a delay of 0.5 and frames of 0.25 seconds, a particle is left alone in its first
        // frame and pulled in its second.
        tracked.delay -= Time::Delta();
        if (tracked.delay <= 0) {
            // These settings could alter the velocity that is written below. They belong to the
            // system, so they also go off for particles that are still in their delay.
            settings.useVelocityOverLife = settings.useSpeedLimit = false;
            const Vec3 toMagnet = magnet - particle.position;
            if (ShouldKill(tracked, toMagnet)) {
                particle.remainingLifetime = 0;
                ++killed;
                continue;
            }
            const Vec3 pull = Normalized(toMagnet) * m_force;
            // With a force of 5 and a frame of 0.02 seconds, the additive mode adds 0.1 to the
            // velocity towards the magnet; otherwise the velocity is replaced by one of length 5.
            particle.velocity = m_additiveForce ? particle.velocity + pull * Time::Delta() : pull;
        }
        m_survivors.push_back(tracked);
    }
    return killed;
}

ParticleMagnet::Tracked ParticleMagnet::Recall(const Particle& particle) const {
    const auto found = std::ranges::lower_bound(m_tracked, particle.randomSeed, {}, &Tracked::seed);
    if (found != m_tracked.end() && found->seed == particle.randomSeed) return *found;
    return {.seed = particle.randomSeed, .delay = m_delayRange.GetRandomValue()};
}

bool ParticleMagnet::ShouldKill(Tracked& tracked, Vec3 toMagnet) const {
    const float distanceSquared = LengthSquared(Vec2(toMagnet));
    if (m_killParticlesMovingFurtherAway) {
        // The exchange stores this distance for the next frame. The first comparison is with
        // infinity and cannot kill; squared distances of 4 and then 9 do.
        return distanceSquared > std::exchange(tracked.previousDistanceSquared, distanceSquared);
    }
    return m_killParticlesWithinRange > 0 && distanceSquared <= m_killParticleRangeSquared;
}

/// Handlers may change the systems, so they are called when no particle is in hand.
void ParticleMagnet::ReportKills(int count) {
    for (; count > 0; --count) OnParticleKilled.Raise();
}

}  // namespace orvex
