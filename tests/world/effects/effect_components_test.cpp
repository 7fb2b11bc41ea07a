/*
 * Spawns small scenes from JSON, steps time by hand and checks what effect components do to
 * particle systems, renderers and lights. Nearly all the scenes build on the "stream" content that
 * the fixture defines, so its rate of 4 and speed of 0 underlie most of the counts and times
 * below. Pausing is driven by triggering a game event, the magnet reports through its kill event,
 * and the rest is read back from the components. Objects that may be destroyed during a test are
 * held in a Ref, which turns false once they are gone.
 */
#include "core/events/flow_events.h"
#include "core/pools/object_pool.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/render/components/light.h"
#include "support/scene_test.h"
#include "world/effects/effect_endings.h"
#include "world/effects/effect_pausing.h"
#include "world/effects/particle_magnet.h"

namespace orvex {
namespace {

class EffectComponentsTest : public SceneTest {
protected:
    EffectComponentsTest() {
        // With no speed of their own, stream particles stay where they are emitted unless a
        // component or a setting moves them. A test's own "ParticleSystem" entry adds to or
        // replaces these values and leaves the others in force.
        Content::Define("stream",
                        R"({ "ParticleSystem": { "looping": true, "rate": 4, "speed": 0 }, "ParticleRenderer": {} })");
    }

    /// An object with a system that emits a particle every quarter second, and the given members.
    ParticleSystem& Stream(std::string_view members) {
        return Spawn<ParticleSystem>(fmt::format(R"({{ "from": "@stream", {} }})", members));
    }
    // One step matches the stream's emission interval of 1 / 4 second, so n steps emit n
    // particles. A quarter is also exact in binary, which lets some tests compare sums of steps
    // with EXPECT_EQ.
    void Quarters(int count) { Step(count, 0.25f); }

    // Listeners react inside Trigger, so callers can check the result at once without stepping.
    static void SetPaused(bool paused) {
        GameEventGamePaused event;
        event.m_isPaused = paused;
        event.Trigger();
    }
};

TEST_F(EffectComponentsTest, AnimationsAndParticlesPauseWithTheGame) {
    ParticleSystem& system = Stream(R"("PauseParticleSystem": {}, "PauseAnimation": {}, "ClipPlayer": {})");
    Quarters(1);
    SetPaused(true);
    Quarters(2);
    // The particle dates from before the pause; the two paused steps would have brought the count
    // to 3.
    EXPECT_EQ(system.ParticleCount(), 1);
    EXPECT_FALSE(Find<ClipPlayer>().IsEnabled());
    SetPaused(false);
    EXPECT_TRUE(Find<ClipPlayer>().IsEnabled());

    system.Stop();
    Quarters(8);
    SetPaused(true);
    SetPaused(false);
    // Resuming starts the system even though it had been stopped, and had two seconds to run dry,
    // before the pause began.
    EXPECT_TRUE(system.IsPlaying());

    // The guard has to exist before the spawn, because the message is reported while the object
    // without an animator is being set up.
    const ExpectedErrors errors{"Could Not Find an Animator or Animation on me:Bare"};
    Spawn(R"({ "name": "Bare", "PauseAnimation": {} })");
}

TEST_F(EffectComponentsTest, APausedGameHidesWhatWouldHangInFrontOfItsPanel) {
    Object& text = Spawn(R"({ "HideWhilePaused": { "m_hidden": "Face" }, "children": [{ "name": "Face" }] })");
    // The reference is taken while the face is still showing and is used for the rest of the test,
    // whatever its active state.
    const Ref<Object> face = text.Find("Face");
    SetPaused(true);
    EXPECT_FALSE(face->IsActiveSelf());
    SetPaused(false);
    EXPECT_TRUE(face->IsActiveSelf());

    // Put away during the pause, it comes out whole the next time.
    SetPaused(true);
    text.SetActive(false);
    // Deactivating the owner must give the face back its own active flag. Otherwise the text would
    // return with the face still switched off, as the pause that hid it is over by then.
    // IsActiveSelf is read here because the inactive parent makes the face inactive in the scene
    // either way.
    EXPECT_TRUE(face->IsActiveSelf());
    text.SetActive(true);
    SetPaused(false);
    EXPECT_TRUE(face->IsActive());
}

TEST_F(EffectComponentsTest, APauserHidesNestedSystemsAndShowsThemAgain) {
    // The holder "." is the pauser's own object, so the nested "Inner" system is reached only by
    // going through the children.
    Stream(R"("ParticlePauser": { "m_particleHolder": "." }, "children": [{ "name": "Inner", "from": "@stream" }])");
    // The order matters: disabling has to stop and hide the inner system before enabling can be
    // shown to bring it back.
    for (const bool shown : {false, true}) {
        Find<ParticlePauser>().SetEnabled(shown);
        EXPECT_EQ(Find<ParticleSystem>("Inner").IsPlaying(), shown);
        EXPECT_EQ(Find<ParticleRenderer>("Inner").IsEnabled(), shown);
    }
    const Ref<Object> holderless = Spawn(R"({ "ParticlePauser": {} })");
    Step();
    // A pauser with no holder removes its whole object, not just itself.
    EXPECT_FALSE(holderless);
}

TEST_F(EffectComponentsTest, WatchersEndTheirObjectOnlyOnceItsParticlesHaveDied) {
    const Ref<Object> destroyed = Stream(R"("ParticleSystemStopAndDestroyWhenFinished": { "m_delay": 1 })").Owner();
    const Ref<Object> hidden = Stream(R"("ParticleSystemDisableObjectWhenFinished": { "m_delay": 1 })").Owner();
    // With m_stop off the looping stream is left running, so it keeps emitting, never finishes and
    // its object stays active.
    const Ref<Object> endless = Stream(R"("ParticleSystemDisableObjectWhenFinished": { "m_stop": false })").Owner();
    // There is no particle system here to wait for, and the object is expected to stay as it is.
    const Ref<Object> empty = Spawn(R"({ "RecycleParticleOnFinish": {} })");
    const Ref<Object> cutShort =
        Stream(R"("ParticleSystemStopAndDestroyWhenFinished": { "m_destroyOnDisable": true })").Owner();
    // Switching the object off stands in for an early end: m_destroyOnDisable destroys it without
    // waiting for the particles.
    cutShort->SetActive(false);
    Quarters(7);
    // At 1.75 seconds the delay of 1 has passed, but particles emitted before the stop are still
    // alive and must keep both objects. By 2.75 seconds the last have died, so one object is
    // destroyed and the other merely inactive.
    EXPECT_TRUE(destroyed && hidden->IsActive());
    EXPECT_FALSE(cutShort);
    Quarters(4);
    EXPECT_FALSE(destroyed || hidden->IsActive());
    EXPECT_TRUE(endless->IsActive() && empty);
}

TEST_F(EffectComponentsTest, ParticlesOutliveAParentThatWarnsOfItsEnd) {
    Object& parent = Spawn(R"({ "children": [
        { "name": "Trail", "from": "@stream", "UnparentAndStopParticlesOnDestroy": {}, "WaitForParticlesBeforeRecycle": {} } ] })");
    const Ref<WaitForParticlesBeforeRecycle> trail = Find<WaitForParticlesBeforeRecycle>();
    Quarters(2);
    // The broadcast must come before Destroy: it is the trail's chance to leave its parent and
    // stop emitting. Without it the trail would go down with the parent.
    parent.Broadcast("AboutToDestroy");
    Destroy(parent);
    Quarters(2);
    // Half a second after the parent's end the trail still waits for its last particles; a second
    // later they are dead and it is gone too.
    EXPECT_TRUE(trail->Waiting());
    Quarters(4);
    EXPECT_FALSE(trail);
}

TEST_F(EffectComponentsTest, APooledEffectPlaysAndReturnsEachTimeItIsLent) {
    for (const char* name : {"sparks", "smoke", "sparkle", "splash", "explosion", "confetti"}) {
        SCOPED_TRACE(name);
        auto& pool = Spawn<ObjectPool>(fmt::format(
            R"({{ "ObjectPoolManger": {{}}, "ObjectPool": {{ "m_template": "@templates/effects/{}", "m_size": 1 }} }})",
            name));
        Step(2);
        for (int use = 0; use < 2; ++use) {
            // The second use borrows from a pool that has already had its effect back, so an
            // effect that fails to restart shows up as a count of 0.
            const Ref<Object> effect = pool.GetObject(kUp);
            Step(9);
            EXPECT_GT(effect->GetComponentInChildren<ParticleSystem>()->ParticleCount(), 0);
            // Going inactive is how the effect shows that it has finished and returned; the wait
            // is bounded so that an endless effect fails the test.
            EXPECT_TRUE(StepUntil([&] { return !effect->IsActive(); }, 5));
        }
        // Removes this pool right away, before the next name spawns its own.
        DestroyImmediate(pool.Owner());
    }
}

TEST_F(EffectComponentsTest, AMagnetPullsAfterItsDelayAndKillsByDistanceInThePlane) {
    ParticleSystem& system =
        Stream(R"("ParticleSystem": { "rate": 0, "lifetime": 99, "speedLimit": 0 }, "ParticleMagnet": {
        "m_particleSystem": ".", "m_force": 2, "m_killParticlesWithinRange": 0.3, "m_delayRange": [0.5, 0.5] })");
    auto& magnet = Find<ParticleMagnet>();
    int kills = 0;
    magnet.OnParticleKilled.Subscribe(&listener, [&] { ++kills; });
    // The three particles cover the cases: one 50 deep but at distance 0 in the plane, one a short
    // pull away, and one too far to arrive during the test.
    system.EmitAt({0, 0, 50}, 1);
    system.EmitAt({1, 0, 0}, 1);
    system.EmitAt({0, 80, 0}, 1);
    Quarters(1);
    // A quarter second is short of the 0.5 delay, so even the particle at plane distance 0
    // survives.
    EXPECT_EQ(kills, 0);
    Quarters(1);
    EXPECT_EQ(kills, 1);
    Quarters(2);
    // At force 2 a particle covers 0.5 a step, so the one at x = 1 needs two steps to come within
    // 0.3.
    EXPECT_EQ(kills, 2);
    // Only the particle from y = 80 is left, at index 0. Its velocity is the force pointed at the
    // magnet, with no build-up over the steps.
    EXPECT_EQ(system.Particles()[0].velocity, Vec3(0, -2, 0));
    magnet.SetEnabled(false);
    Quarters(1);
    // Disabling the magnet kills what it still held, and that death is reported like the others.
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(EffectComponentsTest, AMagnetKillsWhatOvershootsAndForgetsTheDead) {
    auto& magnet = Spawn<ParticleMagnet>(R"({ "position": [1, 0, 0], "ParticleMagnet": {
        "m_force": 8, "m_additiveForce": true, "m_killParticlesMovingFurtherAway": true } })");
    ParticleSystem& near = Stream(R"("ParticleSystem": { "lifetime": 99 })");
    magnet.AddParticleSystem(near);
    // At 900 units these particles are out of reach for their short lives, so they die of age and
    // not by the magnet.
    magnet.AddParticleSystem(Stream(R"("position": [900, 0, 0])"));
    StepSeconds(20);
    // In 20 seconds at 4 a second the near stream emits 80 particles with a lifetime of 99, so a
    // count this low means the magnet killed the rest.
    EXPECT_LE(near.ParticleCount(), 3);
    // Both streams together emitted 160. A tracked count of 4 to 8 shows that entries are dropped
    // whether the magnet or old age ended the particle.
    EXPECT_NEAR(magnet.TrackedParticleCount(), 6, 2);
}

TEST_F(EffectComponentsTest, AMagnetWatchingForOvershootsLeavesItsKillRangeAlone) {
    ParticleSystem& system = Stream(R"("ParticleSystem": { "rate": 0, "lifetime": 99 }, "ParticleMagnet": {
        "m_particleSystem": ".", "m_force": 2, "m_killParticlesWithinRange": 0.3, "m_killParticlesMovingFurtherAway": true })");
    int kills = 0;
    Find<ParticleMagnet>().OnParticleKilled.Subscribe(&listener, [&] { ++kills; });
    // It starts inside the kill range of 0.3, yet must survive the first step, because watching
    // for overshoots replaces the range check.
    system.EmitAt({0.1f, 0, 0}, 1);
    Quarters(1);
    EXPECT_EQ(kills, 0);
    ASSERT_EQ(system.ParticleCount(), 1);
    // One step at speed 2 carries it from 0.1 through the magnet to 0.1 - 0.5 = -0.4. Now farther
    // away than before, it dies on the next step.
    EXPECT_NEAR(system.Particles()[0].position.x, -0.4f, 1e-4f);
    Quarters(1);
    EXPECT_EQ(kills, 1);
}

TEST_F(EffectComponentsTest, ModifiersShortenTurnAndSlowParticles) {
    ParticleSystem& system = Stream(R"("ParticleSystem": { "rate": 0, "lifetime": 8, "shape": "Box", "speed": 1 },
        "ParticleLifeShortener": { "m_particleSystem": ".", "m_newLifeTime": 4 },
        "ParticleRotateToDirection": { "m_particleSystem": "." },
        "ParticleSimulationSpeedLerp": { "m_speedStart": 1, "m_speedEnd": 0, "m_lerpTime": 0.5 })");
    system.Emit(1);
    Particle& particle = system.Particles()[0];
    // Leaves a quarter of the lifetime of 8, so that the shortener has to scale a partly used
    // life.
    particle.remainingLifetime = 2;
    Quarters(9);
    // Shortening from 8 to 4 halves the remaining 2 to 1. The simulation speed falls from 1 to 0
    // over half a second: it is 0.5 in the first step, which uses up 0.25 * 0.5 = 0.125, and 0
    // from the second on, so the other steps cost nothing.
    EXPECT_EQ(particle.remainingLifetime, 1 - 0.125f);
    EXPECT_NEAR(particle.rotation, -90, 1e-3f);
}

TEST_F(EffectComponentsTest, AScalerAlwaysScalesGravityButTheRestOnlyInWorldSpace) {
    for (const bool isWorld : {true, false}) {
        ParticleSystem& system = Stream(R"("scale": 4, "ParticleSystemScaler": {},
            "ParticleSystem": { "gravity": 1, "noiseStrength": 3, "speedLimit": 5 })");
        ParticleSettings& settings = system.Settings();
        settings.space = isWorld ? SimulationSpace::World : SimulationSpace::Local;
        Step();
        // The scale changes after a first step at 4, so scaling that piled up on earlier results
        // would miss the values below, which follow from the authored ones times 2.
        system.Owner().SetLocalScale(Vec3(2));
        Step();
        EXPECT_EQ(settings.gravity, 2);
        // In world space strength and speed limit double, from 3 to 6 and from 5 to 10, while
        // frequency is divided, from 1 to 0.5. In local space all three keep their values.
        EXPECT_EQ(Vec3(settings.noiseStrength, settings.noiseFrequency, settings.speedLimit),
                  isWorld ? Vec3(6, 0.5f, 10) : Vec3(3, 1, 5));
    }
}

TEST_F(EffectComponentsTest, ALightStaysOffForItsDelayAndThenFadesAway) {
    const Ref<Light> light = Spawn<Light>(R"({ "Light": { "m_intensity": 4 },
        "LightIntensityFade": { "delay": 0.5, "autodestruct": true } })");
    Quarters(1);
    EXPECT_FALSE(light->IsEnabled());
    Quarters(4);
    EXPECT_TRUE(light->IsEnabled());
    // At 1.25 seconds the light has faded to half its authored 4; two steps later the fade is over
    // and autodestruct has removed it.
    EXPECT_EQ(light->Intensity(), 2);
    Quarters(2);
    EXPECT_FALSE(light);
}

}  // namespace
}  // namespace orvex
