/*
 * Times one step of a particle simulation that has reached a steady count, once under gravity
 * alone and once with noise and a speed limit.
 */
#include <benchmark/benchmark.h>

#include "engine/particles/particle_simulation.h"

namespace engine {
namespace {

/// One frame of a fountain that holds about 10,000 particles, with births and deaths.
void StepParticles(benchmark::State& state, ParticleSettings settings) {
    constexpr float kFrame = 1.0f / 90;
    // 5,000 births a second with a mean life of 2 seconds settle near 10,000, below the limit of
    // 11,000.
    settings.looping = true;
    settings.maxParticles = 11'000;
    settings.rate = 5'000;
    settings.lifetime = {1.5f, 2.5f};
    settings.shape = ParticleShape::Cone;

    const Mat4 emitter(1);
    ParticleSimulation simulation;
    simulation.StartEmitting(settings);
    // 300 frames are 3.3 seconds, longer than the longest life, so deaths already balance births
    // when timing starts.
    for (int frame = 0; frame < 300; ++frame) simulation.Step(settings, emitter, kDown, kFrame);

    for ([[maybe_unused]] auto iteration : state) simulation.Step(settings, emitter, kDown, kFrame);
    state.counters["particles"] = static_cast<double>(simulation.Particles().size());
}

BENCHMARK_CAPTURE(StepParticles, Falling, {.gravity = 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepParticles, SwirlingAndLimited, {.gravity = 1, .noiseStrength = 1, .speedLimit = 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
