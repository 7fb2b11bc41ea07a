/*
 * Drives particle systems as scene components: playing and stopping them with or without their
 * children, emitting by hand, and steering their settings by named parameters. Each test spawns
 * its objects from JSON, steps the scene and counts or locates particles.
 */
#include "engine/particles/particle_system.h"

#include "engine/particles/visual_effect.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using ParticleSystemTest = SceneTest;

TEST_F(ParticleSystemTest, PlaysPausesStopsAndClearsWithOrWithoutDescendants) {
    auto& parent = Spawn<ParticleSystem>(R"({ "ParticleSystem": { "looping": true, "rate": 4 },
        "children": [{ "name": "Child", "ParticleSystem": { "looping": true, "rate": 4 } }] })");
    const auto& child = Find<ParticleSystem>("Child");
    Step(2, 0.25f);
    parent.Pause();
    Step(8, 0.25f);
    // Two steps of 0.25 s at a rate of 4 gave the child 2 particles, and pausing the parent held
    // it there too.
    EXPECT_EQ(child.ParticleCount(), 2);
    EXPECT_FALSE(child.IsPlaying());

    parent.Play();
    parent.Stop(Descendants::Skip);
    // Stopping ends the emission but leaves the living particles, which die out in the steps below
    // while the child plays on.
    EXPECT_TRUE(parent.HasLife(Descendants::Skip));
    Step(8, 0.25f);
    EXPECT_FALSE(parent.HasLife(Descendants::Skip));
    EXPECT_TRUE(parent.HasLife());

    parent.Stop();
    parent.Clear();
    EXPECT_FALSE(parent.HasLife());
}

TEST_F(ParticleSystemTest, AnIdleSystemEmitsAtAWorldPositionInEitherSpace) {
    for (const char* space : {"World", "Local"}) {
        auto& system =
            Spawn<ParticleSystem>(fmt::format(R"({{ "position": [5, 0, 0], "rotation": [0, 0, 90], "scale": 2,
            "ParticleSystem": {{ "playOnEnable": false, "bursts": [[50]], "speed": 0, "gravity": 1, "space": "{}" }} }})",
                                              space));
        system.EmitAt({1, 2, 3}, 2);
        // Pausing and playing again must not start the idle system's own cycle, or its burst of 50
        // would join the 2 particles.
        system.Pause();
        system.Play();
        Step(36);
        ASSERT_EQ(system.ParticleCount(), 2);
        system.Owner().Translate(kForward);
        // After half a second gravity has pulled the particles down by 9.81 / 8. Moving the owner
        // afterwards carries them along in local space alone, hence z of 4 or 3.
        const Vec3 expected{1, 2 - 9.81f / 8, space == std::string("Local") ? 4 : 3};
        EXPECT_LT(Distance(TransformPoint(system.SimulationToWorld(), system.Particles()[0].position), expected),
                  0.05f);

        system.Owner().SetActive(false);
        EXPECT_FALSE(system.HasLife());
    }
}

TEST_F(ParticleSystemTest, AnEffectsParameterSteersItsSystem) {
    auto& effect = Spawn<VisualEffect>(R"({ "ParticleSystem": { "looping": true }, "VisualEffect": { "m_parameters": [
        { "name": "Loud", "field": "rate", "scale": 8 }, { "name": "Loud", "field": "size", "offset": 1 } ] } })");
    effect.SetFloat("Loud", 2);
    effect.SetFloat("Quiet", 9);
    Step(1, 0.25f);
    const auto particles = Find<ParticleSystem>().Particles();
    // Loud at 2 makes the rate 2 * 8 = 16, so 4 particles in 0.25 s, and the size 2 + 1 = 3. No
    // parameter is called Quiet, so setting it changes nothing.
    ASSERT_EQ(particles.size(), 4U);
    EXPECT_EQ(particles[0].startSize, 3);
}

}  // namespace
}  // namespace engine
