/*
 * Steps a simulation directly, with no scene around it, and checks how many particles live and
 * where they are. Each test fills in the shared settings, emits through a timed cycle or by hand,
 * runs some seconds and compares with a result worked out on paper.
 */
#include "engine/particles/particle_simulation.h"

#include <set>

#include <gtest/gtest.h>

namespace engine {
namespace {

class ParticleSimulationTest : public testing::Test {
protected:
    void Run(float seconds) {
        // A 64th of a second is exact in binary, so half a second is 32 steps with no remainder.
        constexpr float kStep = 1.0f / 64;
        for (; seconds > 0; seconds -= kStep) simulation.Step(settings, emitter, kDown, kStep);
    }
    std::size_t Count() const { return simulation.Particles().size(); }
    Particle& EmitOne() {
        // Clearing first makes index 0 the new particle. The reference points into the
        // simulation's own particles, so take a new one after each call.
        simulation.Clear();
        simulation.Emit(settings, emitter, 1);
        return simulation.Particles()[0];
    }

    ParticleSettings settings{.lifetime = 100};
    Mat4 emitter{1};
    ParticleSimulation simulation;
};

TEST_F(ParticleSimulationTest, EmitsItsRateAndBurstsAfterTheDelayForOneCycle) {
    settings.startDelay = 0.5f;
    settings.rate = 8;
    settings.bursts = {{.count = 5}, {.count = 3, .time = 0.75f}};
    simulation.StartEmitting(settings);
    Run(0.5f);
    EXPECT_EQ(Count(), 0U);
    Run(0.5f);
    // Half a second at a rate of 8 gives 4, and the burst at the start of the cycle gives 5. The
    // full cycle ends at 8 + 5 + 3 = 16.
    EXPECT_EQ(Count(), 9U);
    Run(5);
    EXPECT_EQ(Count(), 16U);
    EXPECT_FALSE(simulation.IsEmitting());
}

TEST_F(ParticleSimulationTest, ALongStepCoversEveryCycleUpToTheLimit) {
    settings.looping = true;
    settings.bursts = {{.count = 2}};
    settings.maxParticles = 9;
    simulation.StartEmitting(settings);
    simulation.Step(settings, emitter, kDown, 2.5f);
    // Cycles begin at 0, 1 and 2 s within the 2.5 s step, so the burst of 2 comes three times.
    EXPECT_EQ(Count(), 6U);
    Run(5);
    EXPECT_EQ(Count(), 9U);
}

TEST_F(ParticleSimulationTest, ParticlesFlyAnArcAtTheSimulationSpeedAndDie) {
    settings = {.simulationSpeed = 0.5f,
                .shape = ParticleShape::Box,
                .box = kZero,
                .lifetime = 1.5f,
                .speed = 10,
                .gravity = 1};
    const Particle& particle = EmitOne();
    Run(2);
    // At half speed, 2 s count as one: 10 up, less 9.81 / 2 of fall. One more second reaches the
    // lifetime of 1.5.
    EXPECT_NEAR(particle.position.y, 10 - 9.81f / 2, 0.05f);
    Run(1);
    EXPECT_EQ(Count(), 0U);
}

TEST_F(ParticleSimulationTest, TheLimitTheDriftAndTheNoiseEachMoveParticles) {
    settings.speed = 10;
    settings.speedLimit = 2;
    const Particle& limited = EmitOne();
    Run(2);
    EXPECT_NEAR(Length(limited.velocity), 2, 0.01f);

    settings = {.lifetime = 2, .speed = 0, .drift = {4, 0, 0}, .driftOverLife = Curve::Linear(0, 0, 1, 1)};
    const Particle& drifting = EmitOne();
    Run(1);
    // The drift grows from 0 to half of 4 in this second, so it averages 1.
    EXPECT_NEAR(drifting.position.x, 1, 0.03f);

    settings = {.lifetime = 2, .speed = 0, .noiseStrength = 0.5f};
    const Particle& swirling = EmitOne();
    Run(0.25f);
    EXPECT_NEAR(Length(swirling.position), 0.13f, 0.09f);
}

TEST_F(ParticleSimulationTest, AConeFollowsTheEmittersPoseAndScale) {
    settings = {.shape = ParticleShape::Cone, .radius = 0.5f, .angle = 20, .speed = {1, 2}, .size = 0.25f};
    emitter = ComposeMatrix({0, 0, 5}, FromToRotation(kUp, kRight), Vec3(2));
    simulation.Emit(settings, emitter, 200);

    std::set<std::uint32_t> seeds;
    for (const Particle& particle : simulation.Particles()) {
        ASSERT_LE(Distance(particle.position, {0, 0, 5}), 1.001f);
        ASSERT_LE(Angle(particle.velocity, kRight), 20.01f);
        // The emitter's scale of 2 doubles the speeds of 1 to 2 into 2 to 4, the size to 0.5 and
        // the radius to 1.
        ASSERT_NEAR(Length(particle.velocity), 3, 1.001f);
        ASSERT_NEAR(particle.startSize, 0.5f, 1e-5f);
        seeds.insert(particle.randomSeed);
    }
    EXPECT_EQ(seeds.size(), 200U);
}

}  // namespace
}  // namespace engine
