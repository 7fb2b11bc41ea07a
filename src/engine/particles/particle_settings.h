#pragma once

#include <vector>

#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/reflection/described.h"

namespace engine {

class Json;

/// A number that each particle draws for itself. Authored as one number or as [min, max].
struct ParticleRange {
    constexpr ParticleRange(float value = 0) : min(value), max(value) {}  // NOLINT(google-explicit-constructor)
    constexpr ParticleRange(float lowest, float highest) : min(lowest), max(highest) {}

    void FromJson(const Json& json);
    void ToJson(Json& json) const;

    float min;
    float max;
};

struct ParticleBurst {
    DECLARE_RECORD(ParticleBurst);

    int count = 0;
    float time = 0;  ///< Seconds into each cycle.
};

/// Where particles are born and which way they leave. The axis of every shape is +Y.
enum class ParticleShape {
    Sphere,      ///< Within `radius`, outwards.
    Hemisphere,  ///< The upper half of the sphere.
    Cone,        ///< On a disc of `radius`, up to `angle` off the axis.
    Ring,        ///< On a circle of `radius`, `angle` off the axis and away from it.
    Box,         ///< Within `box`, along the axis.
};

enum class SimulationSpace {
    Local,  ///< The particles move and scale with their object.
    World,  ///< They take the object's pose and scale at birth, and then go their own way.
};

/// How a system emits and moves its particles. Any of it may change while the system plays.
struct ParticleSettings {
    float duration = 1;  ///< Seconds that one cycle of emission lasts.
    bool looping = false;
    float startDelay = 0;
    float simulationSpeed = 1;
    SimulationSpace space = SimulationSpace::World;
    int maxParticles = 256;

    bool emissionEnabled = true;  ///< Whether the rate and the bursts apply.
    float rate = 0;               ///< Particles a second.
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Sphere;
    float radius = 0;
    float angle = 25;
    Vec3 box = kOne;

    ParticleRange lifetime = 1;
    ParticleRange speed = 1;
    ParticleRange size = 0.1f;
    ParticleRange rotation;
    ParticleRange spin;
    Color color;
    std::vector<Color> palette;  ///< Each particle picks one, which multiplies `color`.

    float gravity = 0;         ///< Times the Earth's, whatever the object's scale.
    float noiseStrength = 0;   ///< Metres a second of swirling drift.
    float noiseFrequency = 1;  ///< Swirls a metre.

    bool useSpeedLimit = true;
    float speedLimit = kInfinity;
    float speedLimitDamping = 5;  ///< The rate, a second, at which speed above the limit is lost.

    bool useVelocityOverLife = true;
    Vec3 drift;           ///< A velocity on top of each particle's own, in the simulation space.
    Curve driftOverLife;  ///< Multiplies `drift` by age, from 0 to 1. The curves count as 1 when empty.
    Curve sizeOverLife;
    Gradient colorOverLife;
};

}  // namespace engine
