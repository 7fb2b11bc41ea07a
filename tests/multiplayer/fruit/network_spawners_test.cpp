/*
 * Runs a host and its clients in one process and checks when networked spawners launch fruit,
 * where it appears and who may ask for it. A test that needs other rules calls DefineSpawner
 * before it starts the session; then the host spawns the template and Run lets simulated time pass
 * before fruit is counted on each peer. The fruit on the host is the measure, since client copies
 * of a spawner must launch nothing. A second fixture drives the same trigger rule through a real
 * zone and colliders instead of direct calls.
 */
#include <gtest/gtest.h>

#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "multiplayer/fruit/fruit_session.h"
#include "multiplayer/session/server_manager.h"
#include "multiplayer/spawners/network_spawner.h"
#include "multiplayer/spawners/network_spawner_fruit.h"
#include "multiplayer/spawners/synced_spawner.h"

namespace orvex {
namespace {

using namespace engine::net;

class NetworkSpawnersTest : public FruitSessionTest {
protected:
    /// The host spawns it for everyone; its id.
    NetworkId SpawnSpawner() {
        // The basket test relies on this position: its points are offsets from (0, 1, 3).
        NetworkObject* object = Host().Spawn(*Content::Load<NetworkObject>("test/mp/spawner"), Vec3(0, 1, 3));
        // Throws because a fatal gtest assertion can't be used in a method that returns a value.
        if (!object) throw std::runtime_error("no spawner");
        return object->Id();
    }
    // The result belongs to one peer's copy, so the runner chosen decides whether host or client
    // behaviour is tested. The object must have reached that runner already, as nothing here
    // checks for null.
    template <class T>
    static T& PartOn(Runner& runner, NetworkId id) {
        return *runner.FindObject(id)->GetComponent<T>();
    }
    // The count goes down once per fruit and may pass zero, so asking for more than there are
    // despawns them all. With three fruit and a count of 2, the first two listed go and the third
    // stays.
    void DespawnFruit(int count) {
        for (NetworkFruit* fruit : FruitOn(Host())) {
            if (count-- > 0) Host().Despawn(fruit->NetObject());
        }
    }
};

TEST_F(NetworkSpawnersTest, SpawnersRunOnlyOnTheHost) {
    StartFruitSession(2);
    const NetworkId spawner = SpawnSpawner();
    Run(0.5);
    ASSERT_EQ(FruitOn(Host()).size(), 1u);
    for (int i : {0, 1}) {
        EXPECT_EQ(FruitOn(Client(i)).size(), 1u) << "every peer sees the host's fruit";
        SyncedSpawner& copy = PartOn<SyncedSpawner>(Client(i), spawner);
        // Both ways of launching are tried on the client's copy: starting a run gives 0, and a
        // direct Spawn records no fruit. The host's count is read again after the loop, in case a
        // launch got through to the session instead.
        EXPECT_EQ(copy.StartSpawning(0), 0);
        copy.Spawn(0);
        EXPECT_TRUE(copy.SpawnedFruit.empty());
    }
    Run(0.5);
    EXPECT_EQ(FruitOn(Host()).size(), 1u) << "a client's spawner launched nothing";
}

TEST_F(NetworkSpawnersTest, ASpawnerThatIsNoNetworkedObjectAsksTheRunnerThatItBelongsTo) {
    // One process, a host and a client: a spawner placed under each hosts only under the host's.
    StartFruitSession(1);
    for (Runner* runner : {&Host(), &Client()}) {
        // The object has no NetworkObject, so its parent is the only thing that tells the two
        // placements apart.
        Object& placed =
            Spawn(R"({ "name": "Placed", "SyncedSpawner": { "m_spawnableFruit": "@fruit/apple" } })", &runner->Owner());
        EXPECT_EQ(placed.GetComponent<SyncedSpawner>()->IsHost(), runner == &Host())
            << (runner == &Host() ? "the host's" : "the client's");
    }
}

TEST_F(NetworkSpawnersTest, AllFruitsDespawnedWaitsForTheLastThenForTheDelay) {
    StartFruitSession(1);
    SpawnSpawner();
    Run(2);
    ASSERT_EQ(FruitOn(Host()).size(), 1u) << "no second launch while the first fruit lives";
    // The relaunch must fall between 0.3 s and 0.8 s after this despawn: the first count shows
    // that the delay is kept, the second that it ends.
    DespawnFruit(1);
    Run(0.3);
    EXPECT_EQ(FruitOn(Host()).size(), 0u);
    Run(0.5);
    EXPECT_EQ(FruitOn(Host()).size(), 1u);
}

TEST_F(NetworkSpawnersTest, FruitDespawnedMakesUpTheDifferenceToTheMost) {
    DefineSpawner(
        "SyncedSpawner", "",
        R"(, "m_respawnType": "FruitDespawned", "m_maxActiveFruits": 3, "m_spawnerFruitCoundOverride": true)");
    StartFruitSession(1);
    // The first run starts with none alive, so it makes up 3 - 0 = 3. After two are despawned the
    // next makes up 3 - 1 = 2.
    const NetworkId spawner = SpawnSpawner();
    Run(1.5);
    ASSERT_EQ(FruitOn(Host()).size(), 3u);
    DespawnFruit(2);
    Run(1.5);
    EXPECT_EQ(FruitOn(Host()).size(), 3u) << "one alive, so the next roll is of two";
    // Five have been launched by now (3 + 2), so this shows that the rule counts living fruit and
    // not launches.
    EXPECT_EQ(PartOn<NetworkSpawnerFruit>(Host(), spawner).ActiveFruits(), 3);
    EXPECT_EQ(FruitOn(Client()).size(), 3u);
}

TEST_F(NetworkSpawnersTest, DelayOnlyNeverLaunchesWhileTheLastRunGoesOn) {
    DefineSpawner("SyncedSpawner", R"(, "m_endDelay": 0.8)", R"(, "m_respawnType": "DelayOnly")");
    StartFruitSession(0);
    // If the 0.5 s delay alone decided, launches near 0, 0.5 and 1.0 s would make three within the
    // 1.2 s. Two shows that the lingering run held the next one back.
    SpawnSpawner();
    Run(1.2);
    // At the start and once the run that lingered 0.8 s was over; its 0.5 s delay had run out meanwhile.
    EXPECT_EQ(FruitOn(Host()).size(), 2u);
}

TEST_F(NetworkSpawnersTest, APlayerCountsOnceForEachColliderInTheTrigger) {
    DefineSpawner("SyncedSpawner", "", R"(, "m_respawnType": "DelayOnly", "m_usingLocationTrigger": true)");
    StartFruitSession(1);
    const NetworkId spawner = SpawnSpawner();
    NetworkSpawnerFruit& rule = PartOn<NetworkSpawnerFruit>(Host(), spawner);
    const PlayerRef player = Client().LocalPlayer();
    // Counts launches as the growth in living fruit, which holds only while none goes away during
    // the wait. The difference is unsigned, so a shrinking count would wrap to a huge number.
    const auto launchesIn = [&](double seconds) {
        const std::size_t before = FruitOn(Host()).size();
        Run(seconds);
        return FruitOn(Host()).size() - before;
    };

    EXPECT_EQ(launchesIn(1.2), 0u) << "nobody is inside";
    // Two entries of one player stand for two colliders. The count goes to 2 here, to 1 on the
    // exit below, and the disconnect has to clear what is left, since no second exit follows.
    rule.PlayerEnteredLocationTrigger(player);
    rule.PlayerEnteredLocationTrigger(player);
    EXPECT_GT(launchesIn(1.2), 0u);
    rule.PlayerExitLocationTrigger(player);
    EXPECT_GT(launchesIn(1.2), 0u) << "the player's other collider is still inside";
    ServerManager::OnPlayerDisconnected->Raise(Host(), player);
    // A launch already under way may still land in this half second, so it is left out of the
    // count that follows.
    Run(0.5);
    EXPECT_EQ(launchesIn(1.2), 0u);

    PartOn<NetworkSpawnerFruit>(Client(), spawner).PlayerEnteredLocationTrigger(player);
    EXPECT_EQ(launchesIn(1.2), 0u) << "a client's trigger counts for nothing";
}

TEST_F(NetworkSpawnersTest, ABasketFillsEachOfItsPointsOnceInOrder) {
    // Equal ends fix the roll at five fruit, two more than there are points. Without a delay
    // between them all five are out within the 0.1 s that the test runs.
    DefineSpawner("SyncedSpawnerBasket", R"(, "m_fruitCount": [5, 5], "m_delayBetweenFruit": 0,
                      "m_spawnPoints": ["A", "B", "C"])",
                  R"(, "m_respawnType": "Manual")", R"(, "children": [{ "name": "A", "position": [1, 0, 0] },
                      { "name": "B", "position": [2, 0, 0] }, { "name": "C", "position": [3, 0, 0] }])");
    StartFruitSession(0);
    const NetworkId spawner = SpawnSpawner();
    PartOn<NetworkSpawner>(Host(), spawner).RpcSpawn();
    Run(0.1);
    const std::vector<NetworkFruit*> fruit = FruitOn(Host());
    ASSERT_EQ(fruit.size(), 5u);
    // Each point is added to the spawner's (0, 1, 3), so A at (1, 0, 0) gives (1, 1, 3). The
    // fourth and fifth fruit find every point used and start at the spawner itself.
    const Vec3 expected[] = {{1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {0, 1, 3}, {0, 1, 3}};
    // Comparing by index needs FruitOn to list the fruit in the order of launch.
    for (std::size_t i = 0; i < fruit.size(); ++i) {
        EXPECT_LT(Distance(fruit[i]->Owner().Position(), expected[i]), 1e-3F) << "fruit " << i;
    }
}

TEST_F(NetworkSpawnersTest, OnlyTheHostAsksForARunAndNotPastTheLiveFruitCap) {
    // With Manual the rule launches nothing by itself, so any fruit seen here comes from a
    // request.
    DefineSpawner("SyncedSpawner", "", R"(, "m_respawnType": "Manual")");
    StartFruitSession(1);
    const NetworkId spawner = SpawnSpawner();
    Run(0.5);
    PartOn<NetworkSpawner>(Client(), spawner).RpcSpawn();
    Run(0.5);
    EXPECT_EQ(FruitOn(Host()).size(), 0u) << "the host refuses a client's request";

    NetworkSpawner& onHost = PartOn<NetworkSpawner>(Host(), spawner);
    onHost.RpcSpawn();
    Run(0.5);
    onHost.RpcSpawn();
    Run(0.5);
    EXPECT_EQ(FruitOn(Host()).size(), 1u) << "one may be alive";
}

TEST_F(NetworkSpawnersTest, ARequestDuringARunDoesNotStartAnotherPastTheCap) {
    // Three fruit 0.5 s apart spread the run over about a second, which leaves time to send a
    // request in the middle of it.
    DefineSpawner("SyncedSpawner", R"(, "m_fruitCount": [3, 3], "m_delayBetweenFruit": 0.5)",
                  R"(, "m_respawnType": "Manual", "m_maxActiveFruits": 3)");
    StartFruitSession(0);
    NetworkSpawner& spawner = PartOn<NetworkSpawner>(Host(), SpawnSpawner());
    Run(0.5);
    spawner.RpcSpawn();
    // Steps one frame at a time, for two seconds at most, to stop as soon as the first fruit
    // appears. A single longer Run could pass the end of the run and miss the case under test.
    for (int frame = 0; frame < 120 && FruitOn(Host()).empty(); ++frame) Run(1.0 / 60);
    ASSERT_EQ(FruitOn(Host()).size(), 1u);
    spawner.RpcSpawn();  // One of three is out: the run goes on, and a second would launch three more.
    Run(4);
    EXPECT_EQ(FruitOn(Host()).size(), 3u);
    spawner.RpcSpawn();
    Run(4);
    EXPECT_EQ(FruitOn(Host()).size(), 3u) << "as many as may be alive";
}

}  // namespace
}  // namespace orvex

namespace orvex {
namespace {

/// Players of the game's own template, and a spawner that launches only while a player stands in its zone.
class LocationTriggerTest : public NetworkSpawnersTest {
protected:
    // The definitions must be in place before a test starts its session, because players and
    // spawner are built from them. The zone is a child of the spawner, so the target ".." sends
    // its events to the spawner's own object.
    LocationTriggerTest() {
        Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        Content::Load<UnlockableList>("items/lists#bows")->Unlock();  // A player brings some weapon.
        DefineSpawner("SyncedSpawner", "", R"(, "m_respawnType": "DelayOnly", "m_usingLocationTrigger": true)",
                      R"(, "children": [{ "name": "Zone", "position": [0, 0, 5],
                          "BoxCollider": { "m_size": [2, 2, 2], "m_isTrigger": true },
                          "LocationTriggerEventNetworkPlayer": { "m_validLayerMask": ["Player"],
                              "m_playerEntered": [{ "target": "..", "call": "PlayerEnteredLocationTrigger" }],
                              "m_playerExited": [{ "target": "..", "call": "PlayerExitLocationTrigger" }] } }])");
    }
    int LaunchesIn(double seconds) {
        const std::size_t before = FruitOn(Host()).size();
        Run(seconds);
        return static_cast<int>(FruitOn(Host()).size() - before);
    }
};

TEST_F(LocationTriggerTest, AZoneTellsWhichPlayerCameInOnceForEachCollider) {
    StartFruitSession(1);
    SpawnSpawner();
    // The client's player as the host holds it, with two colliders that walk into the zone together.
    Object& feet = Spawn(R"({ "name": "Feet", "position": [0, 1, -20], "Rigidbody": { "m_isKinematic": true },
        "children": [{ "name": "Left", "layer": "Player", "SphereCollider": { "m_radius": 0.1 } },
                     { "name": "Right", "layer": "Player", "position": [0.3, 0, 0], "SphereCollider": { "m_radius": 0.1 } }] })");
    // Puts both colliders under the client's player on the host, which is what ties them to a
    // player.
    feet.SetParent(&PlayerObject(Host(), Client()).Owner());
    EXPECT_EQ(LaunchesIn(1.2), 0) << "nobody is inside";

    // The zone lies 5 m ahead of the spawner at (0, 1, 3), so its 2 m box is centred on (0, 1, 8)
    // and reaches from z = 7 to 9. Left lands at the centre and Right 0.3 m beside it, both
    // inside.
    feet.SetPosition({0, 1, 8});
    EXPECT_GT(LaunchesIn(1.2), 0);
    feet.Find("Right")->SetPosition({0, 1, -20});
    EXPECT_GT(LaunchesIn(1.2), 0) << "the player's other collider is still inside";
    feet.SetPosition({0, 1, -20});
    Run(0.5);
    EXPECT_EQ(LaunchesIn(1.2), 0);
}

}  // namespace
}  // namespace orvex
