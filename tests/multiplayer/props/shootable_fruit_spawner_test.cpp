/*
 * Takes a shooting station through its cycle and checks the state, the target and the fruit on the
 * peers. The host spawns the station and starts the cycle, while the tests read each peer's copy
 * through the station's network id. RunUntil both waits for a state and measures it, so successive
 * calls give the length of each phase in turn.
 */
#include "multiplayer/props/shootable_fruit_spawner.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "multiplayer/fruit/fruit_session.h"
#include "multiplayer/props/network_environment_hit.h"
#include "multiplayer/spawners/synced_spawner.h"
#include "support/expected_errors.h"

namespace orvex {
namespace {

using engine::Content;
using engine::net::NetworkObject;
using engine::net::Runner;
using State = ShootableFruitSpawner::State;

/// A station with two spawners, of 2 to 4 and 4 to 6 fruit, and a target that starts switched off.
class ShootableFruitSpawnerTest : public FruitSessionTest {
protected:
    ShootableFruitSpawnerTest() {
        Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@templates/multiplayer/fruit", "@test/mp/station"] })");
        // In the format string a doubled brace prints one brace, and only the single pairs take
        // the name and the counts. Zero ranges for velocity, acceleration and rotation leave only
        // the number of fruit to chance.
        const auto spawner = [](std::string_view name, int min, int max) {
            return fmt::format(
                R"({{ "name": "{}", "NetworkSpawner": {{}}, "SyncedSpawner": {{ "m_spawnableFruit": "@fruit/apple",
                "m_fruitCount": [{}, {}], "m_velocity": [[0, 0, 0], [0, 0, 0]], "m_acceleration": [[0, 0, 0], [0, 0, 0]],
                "m_rotation": [[0, 0, 0], [0, 0, 0]], "m_endDelay": 0 }} }})",
                name, min, max);
        };
        // The target starts disabled, so finding it enabled later shows that the cycle did it.
        Content::Define("test/mp/station", fmt::format(R"({{ "name": "Station", "NetworkObject": {{}},
            "ShootableFruitSpawner": {{ "m_syncedSpawners": ["First:SyncedSpawner", "Second:SyncedSpawner"],
                "m_networkEnvironmentHit": "Target:NetworkEnvironmentHit",
                "m_overrideSpawnnedLocalPosition": true, "m_overwrittenLocalStartPosition": [0, 1, 6] }},
            "children": [{}, {}, {{ "name": "Target", "NetworkEnvironmentHit": {{ "m_enabled": false }} }}] }})",
                                                       spawner("First", 2, 4), spawner("Second", 4, 6)));
    }

    void StartStation(int clients) {
        StartFruitSession(clients);
        NetworkObject* spawned = Host().Spawn(*Content::Load<Object>("test/mp/station")->GetComponent<NetworkObject>());
        ASSERT_NE(spawned, nullptr);
        station = spawned->Id();
        Run(0.3);
    }

    ShootableFruitSpawner& Station(Runner& viewer) const {
        return *viewer.FindObject(station)->GetComponent<ShootableFruitSpawner>();
    }
    // Reads the front runner directly because Host() is not const and this method is.
    SyncedSpawner& Spawner(std::string_view name) const {
        return *Station(*runners.front()).Owner().Find(name)->GetComponent<SyncedSpawner>();
    }
    bool TargetEnabled(Runner& viewer) const {
        return Station(viewer).Owner().Find("Target")->GetComponent<NetworkEnvironmentHit>()->Enabled;
    }
    /// Runs until every peer shows that state; the seconds that took.
    double RunUntil(State state) {
        // Counts from the call, so a state that all peers already show gives 0. One never reached
        // gives about 12, which fails the callers' comparisons.
        double seconds = 0;
        const auto all = [&] {
            return std::ranges::all_of(runners, [&](Runner* each) { return Station(*each).CurrentState == state; });
        };
        for (; seconds < 12 && !all(); seconds += 1.0 / 60) Run(1.0 / 60);
        return seconds;
    }

    engine::net::NetworkId station;
};

TEST_F(ShootableFruitSpawnerTest, TheHostRunsTheCycleThatEveryDeviceFollowsAndRearmsTheTarget) {
    StartStation(1);
    for (Runner* viewer : runners) {
        EXPECT_EQ(Station(*viewer).CurrentState, State::Waiting);
        // The host spawned the station without a position, so this one comes from the override in
        // the template, on each peer.
        EXPECT_EQ(Station(*viewer).Owner().LocalPosition(), Vec3(0, 1, 6));
        EXPECT_FALSE(TargetEnabled(*viewer));
    }
    Station(Host()).StartShooting();
    EXPECT_LT(RunUntil(State::ShootingStartSequence), 0.2);
    // The template sets no phase lengths, so these rest on the components' own values. The
    // tolerance of 0.15 s is nine frames, room for the state to reach the last peer.
    EXPECT_NEAR(RunUntil(State::Shooting), 1, 0.15);
    // The first spawner is checked right as shooting begins, when it must still have work to do.
    EXPECT_FALSE(Spawner("First").IsFinished());
    EXPECT_NEAR(RunUntil(State::ShootingEndSequence), 6, 0.15);
    EXPECT_NEAR(RunUntil(State::CoolingDown), 1, 0.15);
    EXPECT_NEAR(RunUntil(State::Waiting), 2, 0.15);
    Run(0.2);
    for (Runner* viewer : runners) EXPECT_TRUE(TargetEnabled(*viewer));
    EXPECT_FALSE(FruitOn(Client()).empty());
}

TEST_F(ShootableFruitSpawnerTest, OnlyTheSpawnersThatKeepTheExpectedFruitUnderTheCapStart) {
    StartStation(0);
    // Sets the fruit 1 m apart in a row, 15 of them before the cycle starts.
    for (int i = 0; i < 15; ++i) SpawnFruit(Vec3(static_cast<float>(i), 3, 8));
    Station(Host()).StartShooting();
    RunUntil(State::Shooting);
    Run(1);
    // 15 + 3 stays below 20; 18 + 5 does not: only the first adds its 2 to 4.
    const std::size_t live = FruitOn(Host()).size();
    // The expected number is the middle of a spawner's range, 3 for 2 to 4 and 5 for 4 to 6. Had
    // the second spawner started as well, there would be at least 15 + 2 + 4 = 21.
    EXPECT_GE(live, 17U);
    EXPECT_LE(live, 19U);
}

TEST_F(ShootableFruitSpawnerTest, AClientCannotStartACycle) {
    StartStation(1);
    {
        // The inner block ends this expectation before the one for the unknown state begins.
        const ExpectedErrors errors{"should only be called on the server returning"};
        Station(Client()).StartShooting();
    }
    // Long enough to notice a start, since a cycle begun on the host shows on every peer within
    // 0.2 s.
    Run(0.5);
    for (Runner* viewer : runners) EXPECT_EQ(Station(*viewer).CurrentState, State::Waiting);

    // A state that the station does not know is reported, on every device that sees it.
    const ExpectedErrors errors{"[ShootableFruitSpawner] Did not find correct state"};
    // Written on the host, so that the value replicates to the client.
    Station(Host()).CurrentState = static_cast<State>(7);
    Run(0.5);
    // One line per runner, here two: each device reports the state once and not again every frame.
    EXPECT_EQ(errors.Lines().size(), runners.size());
}

}  // namespace
}  // namespace orvex
