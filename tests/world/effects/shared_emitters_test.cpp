/*
 * Checks the shared managers that emit particles on request at a given place, and the component
 * that calls one of them for itself. A manager maps each type to particle systems among its
 * children, and callers reach it through a static Instance that the newest manager takes over.
 * Tests step once after spawning a manager, then emit and count living particles by system name.
 * The last test runs every type through the managers that ship with the game.
 */
#include "engine/particles/particle_system.h"
#include "support/scene_test.h"
#include "world/effects/juice_manager.h"
#include "world/effects/particle_user.h"

namespace orvex {
namespace {

using ParticleType = ParticleManager::ParticleType;

class SharedEmittersTest : public SceneTest {
protected:
    SharedEmittersTest() {
        // These systems emit nothing by themselves, and a lifetime of 99 outlasts each test, so a
        // particle count equals the number emitted on request.
        Content::Define("still", R"({ "ParticleSystem": { "playOnEnable": false, "speed": 0, "lifetime": 99 } })");
    }

    // Each stored entry holds a type, its main system, a flag and further systems; the further
    // ones take part only if the flag is true. "Bursting" has a second burst of 99 to show that
    // just the first is used, and the manager's position and Plain's scale are there to expose a
    // misplaced emission.
    ParticleManager& SpawnManager() {
        return Spawn<ParticleManager>(R"({ "position": [9, 9, 9], "ParticleManager": { "m_storedParticles": [
            ["AppearSmoke", "Bursting", true, ["Plain", "Muted"]], ["BombFuseSmoke", "Plain", false, ["Bursting"]] ] },
            "children": [
                { "name": "Bursting", "from": "@still", "ParticleSystem": { "bursts": [[12], [99]] } },
                { "name": "Plain", "from": "@still", "scale": 3, "ParticleSystem": { "rate": 2 } },
                { "name": "Muted", "from": "@still", "ParticleSystem": { "emissionEnabled": false } } ] })");
    }

    static int Count(std::string_view name) { return Find<ParticleSystem>(name).ParticleCount(); }
};

TEST_F(SharedEmittersTest, ABurstTakesEachSystemsOwnCount) {
    ParticleManager& manager = SpawnManager();
    Step();
    manager.EmitParticle(ParticleType::AppearSmoke, {1, 2, 3}, 5, true);
    // With the last argument false the requested count of 1 applies to Bursting as well, in place
    // of its burst of 12.
    manager.EmitParticle(ParticleType::AppearSmoke, kZero, 1, false);
    manager.EmitParticle(ParticleType::BombFuseSmoke, kZero, 1, true);
    // No entry lists this type, so the call must do nothing.
    manager.EmitParticle(ParticleType::TotemAppear, kZero, 1, true);
    manager.SetEnabled(false);
    // A disabled manager ignores requests; this one would have added 12 to Bursting.
    manager.EmitParticle(ParticleType::AppearSmoke, kZero, 1, true);

    // 12 from the first call and 1 from the second. The fuse smoke adds none, since its flag is
    // false.
    EXPECT_EQ(Count("Bursting"), 13);
    // Plain has no burst, so it takes the requested counts: 5 + 1 + 1.
    EXPECT_EQ(Count("Plain"), 7);
    EXPECT_EQ(Count("Muted"), 0);
    // The position arrives as given, shifted neither by the manager at (9, 9, 9) nor by the scale
    // of 3.
    EXPECT_EQ(Find<ParticleSystem>("Plain").Particles()[0].position, Vec3(1, 2, 3));
}

TEST_F(SharedEmittersTest, TheNewestManagerOfEachKindWinsAndStopsAtARepeatedType) {
    const Ref<ParticleManager> first = SpawnManager();
    // The object is held apart from the component, because the replaced manager is removed while
    // its object stays.
    const Ref<Object> firstObject = first->Owner();
    Spawn(R"({ "JuiceManager": {} })");
    Step(2);
    // A juice manager spawned later does not displace the particle manager; each kind has its own
    // Instance.
    EXPECT_EQ(ParticleManager::Instance, first);

    const ExpectedErrors errors{"AppearSmoke is listed twice"};
    auto& second = Spawn<ParticleManager>(R"({ "from": "@still", "ParticleSystem": { "rate": 5 }, "ParticleManager": {
        "m_storedParticles": [["AppearSmoke", "."], ["AppearSmoke", "."], ["TotemAppear", "."]] } })");
    Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(firstObject && JuiceManager::Instance);
    EXPECT_EQ(second.GetEmissionFrequency(ParticleType::AppearSmoke), 5);
    // Reading the list ends at the repeated AppearSmoke, so the TotemAppear entry behind it is not
    // registered and reports 0. The first AppearSmoke entry stays valid.
    EXPECT_EQ(second.GetEmissionFrequency(ParticleType::TotemAppear), 0);
}

TEST_F(SharedEmittersTest, ALoopingUserEmitsOnEnablingOnItsFirstFrameAndThenAtItsSystemsRate) {
    SpawnManager();
    Step();
    auto& user =
        Spawn<ParticleUser>(R"({ "children": [{ "name": "Tip", "position": [0, 4, 0], "scale": 2 }], "ParticleUser": {
        "m_looping": true, "m_useParticleSystemFrequency": true, "m_overridePosition": "Tip", "m_offsetSpawn": [1, 0, 0] } })");
    // Plain's rate of 2 means one particle each half second. Emissions fall on enabling, on the
    // first frame at 0.25 and again at 0.75, which makes three.
    Step(3, 0.25f);
    user.Stop();
    // Over two seconds more would bring further particles if Stop left the loop running.
    Step(9, 0.25f);

    const auto particles = Find<ParticleSystem>("Plain").Particles();
    ASSERT_EQ(particles.size(), 3U);
    // The emission on enabling starts from the user's own position plus the offset, not yet from
    // Tip.
    EXPECT_EQ(particles[0].position, Vec3(1, 0, 0));
    // Later ones start from Tip, whose scale applies to the offset: (0, 4, 0) + 2 * (1, 0, 0).
    EXPECT_EQ(particles[1].position, Vec3(2, 4, 0));
}

TEST_F(SharedEmittersTest, AUserEmitsNothingBeforeTheManagerAndNeverLoopsAtARateOfZero) {
    // The user is enabled while no manager exists, so its emission on enabling is lost and not
    // made up for later.
    auto& user = Spawn<ParticleUser>(R"({ "ParticleUser": {
        "m_particleType": "AppearSmoke", "m_looping": true, "m_useParticleSystemFrequency": true } })");
    SpawnManager();
    StepSeconds(3);
    // Bursting is the main system for AppearSmoke and has no rate to loop at, so the interval must
    // not be worked out from it. Any emission would show here.
    EXPECT_EQ(Count("Bursting"), 0);

    // Enabling again with no manager around has to pass quietly; returning from these calls is the
    // whole check.
    DestroyImmediate(ParticleManager::Instance->Owner());
    user.SetEnabled(false);
    user.SetEnabled(true);
}

TEST_F(SharedEmittersTest, JuiceKeepsTheScaleOfTheLastCutWithoutResizingEarlierDrops) {
    auto& juice = Spawn<JuiceManager>(R"({ "JuiceManager": { "m_storedJuiceParticles": [["Plum", "Plum"]] },
        "children": [{ "name": "Plum", "from": "@still" }] })");
    Step();
    // Unlike the particle manager, a disabled juice manager still emits.
    juice.SetEnabled(false);
    juice.EmitJuiceParticle(JuiceType::Plum, kUp, 1, Vec3(1), true);
    juice.EmitJuiceParticle(JuiceType::Plum, kUp, 1, Vec3(2), true);

    const auto drops = Find<ParticleSystem>("Plum").Particles();
    // The scale is fixed into a drop's size when it is emitted. The second cut sets the system's
    // scale to 2, yet the first drop keeps its size.
    EXPECT_EQ(drops[1].startSize, 2 * drops[0].startSize);
    EXPECT_EQ(drops[1].position, kUp);
    EXPECT_EQ(Find("Plum").LocalScale(), Vec3(2));
}

TEST_F(SharedEmittersTest, TheShippedManagersServeEveryType) {
    const Object& juice = Spawn(R"({ "from": "@templates/effects/juice_manager" })");
    const Object& particles = Spawn(R"({ "from": "@templates/effects/particle_manager" })");
    // Counts and clears in one go, so that each type is measured from zero. Descendants can be
    // skipped when clearing because the loop visits every nested system itself, and clearing them
    // early would lose their counts.
    const auto takeParticles = [](const Object& manager) {
        int count = 0;
        for (const auto& system : manager.GetComponentsInChildren<ParticleSystem>()) {
            count += system->ParticleCount();
            system->Clear(Descendants::Skip);
        }
        return count;
    };
    Step(9);
    // Nothing may come out of the shipped systems until it is asked for.
    EXPECT_EQ(takeParticles(juice) + takeParticles(particles), 0);

    for (const auto& [name, value] : EnumInfoOf<JuiceType>().Enumerators()) {
        JuiceManager::Instance->EmitJuiceParticle(static_cast<JuiceType>(value), kZero, 1, kOne, true);
        EXPECT_GT(takeParticles(juice), 0) << name;
    }
    for (const auto& [name, value] : EnumInfoOf<ParticleType>().Enumerators()) {
        ParticleManager::Instance->EmitParticle(static_cast<ParticleType>(value), kZero, 1, true);
        // "None" is the one enumerator that must stay empty; a type added to the enum without an
        // entry in the shipped template fails here under its name.
        EXPECT_EQ(takeParticles(particles) > 0, name != "None") << name;
    }
}

}  // namespace
}  // namespace orvex
