/*
 * Emits particles and moves them, one step at a time. Step first ages and moves the living ones,
 * then applies the speed limit, drift and swirl, and emits last, so that newborn particles stay
 * where they were born until the next step. Emission runs on a cycle clock that StartEmitting
 * sets, and Emit does the actual births for bursts and rate alike. The random source, the particle
 * list and the running particle seed are shared by these steps, so the order of random draws
 * decides what a given seed produces.
 */
#include "engine/particles/particle_simulation.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kEarthGravity = 9.81f;
constexpr float kShortestCycle = 0.01f;
constexpr float kSwirlsPerSecond = 0.2f;

struct Birth {
    Vec3 position;
    Vec3 direction;
};

// Leans from straight up towards `outwards`: 0 degrees gives kUp, 90 gives `outwards`.
Vec3 Tilted(Vec3 outwards, float degrees) {
    return kUp * std::cos(Radians(degrees)) + outwards * std::sin(Radians(degrees));
}

Birth PlaceOnShape(const ParticleSettings& settings, RandomSource& random) {
    if (settings.shape == ParticleShape::Box) {
        const Vec3 within{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
        return {within * settings.box, kUp};
    }
    if (settings.shape == ParticleShape::Cone || settings.shape == ParticleShape::Ring) {
        const float bearing = random.Range(0.0f, kTau);
        const Vec3 outwards{std::cos(bearing), 0, std::sin(bearing)};
        // The square root spreads births evenly over the disc: a draw of 0.25 gives a reach of
        // 0.5, and the inner half of the radius holds a quarter of the area. The tilt grows with
        // the reach, so at an `angle` of 25 that particle leaves at 12.5 degrees.
        const float reach = settings.shape == ParticleShape::Ring ? 1 : std::sqrt(random.Value());
        return {outwards * (reach * settings.radius), Tilted(outwards, reach * settings.angle)};
    }
    Vec3 direction = random.OnSphere();
    if (settings.shape == ParticleShape::Hemisphere) direction.y = std::abs(direction.y);
    // The cube root does for the volume what the square root does for the disc: a draw of 0.125
    // lands at half the radius.
    return {direction * (std::cbrt(random.Value()) * settings.radius), direction};
}

/// A smooth wave of period 1 between -1 and 1, far cheaper than a sine.
float Wave(float phase) {
    // Subtracts the nearest whole number, which leaves -0.5 to 0.5. The parabolas then give 1 at
    // 0.25, -1 at -0.25 and 0 at both ends, so the periods join up. The phase must fit in an int.
    const float offset = phase - static_cast<float>(static_cast<int>(phase + std::copysign(0.5f, phase)));
    return offset * (8 - 16 * std::abs(offset));
}

}  // namespace

void ParticleSimulation::Seed(std::uint64_t seed) {
    m_random.Seed(seed);
    m_lastSeed = static_cast<std::uint32_t>(m_random.Bits());
}

void ParticleSimulation::StartEmitting(const ParticleSettings& settings) {
    m_emitting = true;
    // A start delay is negative time on the cycle clock, and nothing is emitted until it passes 0.
    // Particles already alive are left alone.
    m_cycleTime = -settings.startDelay;
    m_owed = 0;
}

void ParticleSimulation::Emit(const ParticleSettings& settings, const Mat4& emitter, int count) {
    // The room left is negative when `maxParticles` has been lowered below the number alive.
    // Nothing is born then, and the surplus simply lives out its time.
    count = std::min(count, settings.maxParticles - static_cast<int>(m_particles.size()));
    if (count <= 0) return;
    m_particles.reserve(settings.maxParticles);

    const float scale = Length(Vec3(emitter[0]));
    for (; count > 0; --count) {
        const Birth birth = PlaceOnShape(settings, m_random);
        Particle& particle = m_particles.emplace_back();
        particle.position = TransformPoint(emitter, birth.position);
        // The direction keeps the emitter's scale, so a larger object also throws its particles
        // faster.
        particle.velocity = TransformVector(emitter, birth.direction) * Draw(settings.speed);
        // One draw sets both, so that Age starts at 0.
        particle.remainingLifetime = particle.startLifetime = Draw(settings.lifetime);
        particle.startSize = Draw(settings.size) * scale;
        particle.rotation = Draw(settings.rotation);
        particle.spin = Draw(settings.spin);
        particle.startColor = settings.color;
        if (!settings.palette.empty()) {
            particle.startColor = settings.color * settings.palette[m_random.Index(settings.palette.size())];
        }
        // An odd stride visits every value before it repeats one.
        particle.randomSeed = m_lastSeed += 0x9E3779B9U;
    }
}

void ParticleSimulation::Step(const ParticleSettings& settings, const Mat4& emitter, Vec3 down, float seconds) {
    seconds *= settings.simulationSpeed;
    if (seconds <= 0) return;

    AgeAndMove(down * (settings.gravity * kEarthGravity), seconds);
    if (settings.useSpeedLimit && settings.speedLimit < kInfinity) LimitSpeed(settings, seconds);
    if (settings.useVelocityOverLife && settings.drift != kZero) Drift(settings, seconds);
    if (settings.noiseStrength != 0) Swirl(settings, seconds);
    AdvanceEmission(settings, emitter, seconds);
}

void ParticleSimulation::AgeAndMove(Vec3 acceleration, float seconds) {
    const Vec3 push = acceleration * seconds;
    for (std::size_t index = 0; index < m_particles.size();) {
        Particle& particle = m_particles[index];
        particle.remainingLifetime -= seconds;
        if (particle.remainingLifetime <= 0) {
            // The last particle fills the gap, and `index` stays put so that it gets its own step.
            // The order of the particles is therefore not kept.
            particle = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        particle.velocity += push;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
        ++index;
    }
}

void ParticleSimulation::LimitSpeed(const ParticleSettings& settings, float seconds) {
    const float limit = std::max(0.0f, settings.speedLimit);
    // Exponential decay makes the result independent of how the time is cut into steps.
    const float kept = std::exp(-settings.speedLimitDamping * seconds);
    for (Particle& particle : m_particles) {
        // A select rather than a branch, which would be mispredicted for particles about the limit.
        const float speed = Length(particle.velocity);
        // Only the excess decays: at speed 10, limit 4 and `kept` 0.5, the factor is 0.7 and the
        // speed becomes 7. The limit is at least 0, so the division never sees a speed of 0.
        particle.velocity *= speed > limit ? kept + (1 - kept) * limit / speed : 1.0f;
    }
}

void ParticleSimulation::Drift(const ParticleSettings& settings, float seconds) {
    const Vec3 step = settings.drift * seconds;
    const Curve& curve = settings.driftOverLife;
    for (Particle& particle : m_particles) {
        // Moves the position and not the velocity, so drift neither builds up nor counts towards
        // the speed limit.
        particle.position += curve.IsEmpty() ? step : step * curve.Evaluate(particle.Age());
    }
}

void ParticleSimulation::Swirl(const ParticleSettings& settings, float seconds) {
    // Wave has a period of 1, so wrapping the phase there causes no jump. The flow repeats every 5
    // seconds of simulated time.
    m_swirlPhase = Repeat(m_swirlPhase + seconds * kSwirlsPerSecond, 1);
    const float phase = m_swirlPhase;
    const float frequency = settings.noiseFrequency;
    const float reach = settings.noiseStrength * seconds;
    for (Particle& particle : m_particles) {
        // No axis of the flow depends on itself, so the particles neither bunch nor thin out.
        const Vec3 at = particle.position * frequency;
        const Vec3 flow{Wave(at.y + 0.37f * at.z + phase), Wave(at.z + 0.41f * at.x - phase + 0.3f),
                        Wave(at.x + 0.29f * at.y + phase + 0.6f)};
        particle.position += flow * reach;
    }
}

void ParticleSimulation::AdvanceEmission(const ParticleSettings& settings, const Mat4& emitter, float seconds) {
    // Keeps a looping system with a duration of 0 from going round the loop below without end.
    const float duration = std::max(settings.duration, kShortestCycle);
    while (m_emitting && seconds > 0) {
        const float from = m_cycleTime;
        const bool cycleEnds = from + seconds >= duration;
        const float to = cycleEnds ? duration : from + seconds;
        if (settings.emissionEnabled && to > 0) {
            for (const ParticleBurst& burst : settings.bursts) {
                // The start is included and the end is not, so a burst on the border between two
                // steps fires once.
                if (burst.time >= from && burst.time < to) Emit(settings, emitter, burst.count);
            }
            // Time before 0 is the start delay and earns nothing. The fraction carries over: at 10
            // a second and steps of 0.016, each step adds 0.16, and the seventh reaches 1.12,
            // emits one and keeps 0.12.
            m_owed += std::max(0.0f, settings.rate * (to - std::max(from, 0.0f)));
            const float due = std::floor(m_owed);
            m_owed -= due;
            // Capped while still a float, since a huge rate could exceed an int. What the cap cuts
            // off is dropped, not owed.
            Emit(settings, emitter, static_cast<int>(std::min(due, static_cast<float>(settings.maxParticles))));
        }
        // What is left of the step goes to the next cycle: from 0.9 with a duration of 1, a step
        // of 0.3 leaves 0.2. Without looping, emission stops here instead.
        seconds = cycleEnds ? seconds - (to - from) : 0;
        m_cycleTime = cycleEnds ? 0 : to;
        m_emitting = !cycleEnds || settings.looping;
    }
}

}  // namespace engine
