/*
 * Checks how networked spawns are served from object pools, on a host and a client that share one
 * set of pools. Most tests fill a pool first, start the pair, spawn on the host, run some frames
 * so that the spawn reaches the client, and then compare the host's object with the one the client
 * finds under the same id. Because the pools are shared, a pool's size decides which peer gets an
 * instance and which finds it dry. The remaining tests cover what surrounds the pools: the switch
 * between single-player and networked pools, hitbox interpolation, and the placeholder that spawns
 * on a player's arrival.
 */
#include "core/pools/pooled_object.h"
#include "engine/net/lag_compensation.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/fruit/fruit_manager.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/session/network_session.h"
#include "multiplayer/session/server_manager.h"
#include "multiplayer/spawning/hitbox_root_client_interpolation.h"
#include "multiplayer/spawning/network_object_pool.h"
#include "multiplayer/spawning/temp_spawner.h"
#include "spawning_fixture.h"

namespace orvex {

/// Keeps where its object stood when it was created, as a spawner keeps its place to come back to.
class TestBirthplace : public Component {
    DECLARE_TYPE(TestBirthplace, Component);

public:
    // Differs from the places the test spawns at, so an OnCreate that never ran would show.
    Vec3 place{-1};

private:
    // Reads the position during creation, so an object made at the origin and moved afterwards
    // keeps the origin here.
    void OnCreate() override { place = Owner().Position(); }
};

DESCRIBE_TYPE(TestBirthplace) {}

namespace {

class NetworkObjectPoolsTest : public SpawningTest {
protected:
    /// A pool of the "Pooled" template, ready before any runner is made.
    NetworkObjectPool& SpawnPool(std::string_view fields) {
        // Doubled braces are fmt's escape for single ones. The fields are pasted in after a comma,
        // so they must be at least one JSON member, without a trailing comma.
        return Spawn<NetworkObjectPool>(fmt::format(
            R"({{ "name": "Pools", "ObjectPoolManger": {{}}, "children": [{{ "name": "Pool",
                  "NetworkObjectPool": {{ "m_template": "@test/mp/pooled", {} }} }}] }})",
            fields));
    }
    // Null counts as not from the pool. Any other object must carry a PooledObject, which a plain
    // copy of the pooled template does too, so it is the owner that tells the two apart.
    static bool IsFrom(const net::NetworkObject* object, const ObjectPool& pool) {
        return object && object->GetComponent<PooledObject>()->IsOwnedBy(pool);
    }
};

TEST_F(NetworkObjectPoolsTest, EveryPeerLendsASpawnFromThePoolWhereTheHostPutItAndTakesItBackAtTheDespawn) {
    // Two instances are exactly enough, one for the host's spawn and one for the client's view of
    // it, which is why the pool is empty after the spawn has arrived.
    NetworkObjectPool& pool = SpawnPool(R"("m_size": 2)");
    StartPair();
    net::NetworkObject* spawned = host->Spawn(Template("Pooled"), Vec3(1, 2, 3), Quat(Vec3(0, 90, 0)));
    ASSERT_NE(spawned, nullptr);
    const net::NetworkId id = spawned->Id();
    Run(1);
    net::NetworkObject* seen = On(*client, id);
    EXPECT_TRUE(IsFrom(spawned, pool) && IsFrom(seen, pool));
    ASSERT_NE(seen, nullptr);
    EXPECT_NEAR(Distance(seen->Owner().Position(), Vec3(1, 2, 3)), 0, 1e-3F);
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_TRUE(Player::Instance) << "pooled objects leave the single-player rig alone";

    host->Despawn(*spawned);
    Run(1);
    EXPECT_EQ(On(*client, id), nullptr);
    // Both pointers can still be read after the despawn because pooled objects go back to their
    // pool instead of being destroyed.
    EXPECT_TRUE(spawned->GetComponent<PooledObject>()->IsInPool && seen->GetComponent<PooledObject>()->IsInPool);
    EXPECT_FALSE(spawned->Owner().IsActive() || seen->Owner().IsActive());
    EXPECT_FALSE(pool.IsEmpty());
}

TEST_F(NetworkObjectPoolsTest, ADryPoolTakesBackTheOldestSpawnOnTheHostOnlyAndAClientInstantiatesInstead) {
    // With a single instance the host's spawn empties the pool, so the client is sure to find it
    // dry a few frames later.
    NetworkObjectPool& pool = SpawnPool(R"("m_size": 1, "m_emptyPoolBehaviour": "CustomStrategy",
        "m_recycleStrategy": { "type": "PooledObjectRecyclingStrategyOldest" })");
    StartPair();
    net::NetworkObject* first = host->Spawn(Template("Pooled"));
    const net::NetworkId firstId = first->Id();
    Run(1);
    net::NetworkObject* firstSeen = On(*client, firstId);
    ASSERT_NE(firstSeen, nullptr);
    EXPECT_FALSE(IsFrom(firstSeen, pool)) << "the client found the pool dry and made a copy";
    EXPECT_TRUE(first->IsSpawned()) << "a client never takes back a spawn of the host's";
    EXPECT_FALSE(Player::Instance) << "the copy, like any unpooled object, took the rig's place";

    net::NetworkObject* second = host->Spawn(Template("Pooled"));
    ASSERT_EQ(second, first) << "the host despawned the oldest and lent it again";
    // The object is the same but the id is new, so the client can drop the first spawn and take in
    // the second as another object.
    EXPECT_NE(second->Id(), firstId);
    Run(1);
    EXPECT_EQ(On(*client, firstId), nullptr);
    EXPECT_NE(On(*client, second->Id()), nullptr);
}

TEST_F(NetworkObjectPoolsTest, AnUnpooledArrivalReplacesTheSingleplayerRigAndAPooledTemplateWithoutAPoolIsCopied) {
    StartPair();
    ASSERT_TRUE(Player::Instance);
    {
        // The scope stays open past the host's spawn, as the client meets the same template
        // without a pool during the run that follows.
        const ExpectedErrors expected{"PooledObject has no pool set-up: Pooled"};
        net::NetworkObject* copied = host->Spawn(Template("Pooled"));
        ASSERT_NE(copied, nullptr);
        EXPECT_FALSE(copied->GetComponent<PooledObject>()->Pool);
        EXPECT_FALSE(Player::Instance) << "removed at once, before the object is spawned";
        Run(1);
        host->Despawn(*copied);
        Run(1);
    }
    net::NetworkObject* loose = host->Spawn(Template("Loose"), Vec3(0, 0, 4));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Owner().Position(), Vec3(0, 0, 4));
    // The reference turns false when the object is destroyed, whereas the raw pointer must not be
    // touched after the despawn.
    const Ref<Object> looseObject = &loose->Owner();
    host->Despawn(*loose);
    Step();
    EXPECT_FALSE(looseObject) << "what no pool holds is destroyed at its despawn";
}

TEST_F(NetworkObjectPoolsTest, WhatNoPoolHoldsIsMadeWhereTheHostSpawnsItOnEveryPeer) {
    Content::Define("test/mp/placed", R"({ "name": "Placed", "NetworkObject": {}, "TestBirthplace": {} })");
    // Replaces the fixture's configuration before the pair starts. Template searches this list, so
    // a template missing from it could not be found by name.
    Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/mp/pooled", "@test/mp/loose", "@test/mp/player", "@test/mp/held", "@test/mp/placed"] })");
    StartPair();
    net::NetworkObject* spawned = host->Spawn(Template("Placed"), Vec3(2, 0, 1), Quat(Vec3(0, 90, 0)));
    ASSERT_NE(spawned, nullptr);
    Run(1);
    const net::NetworkObject* seen = On(*client, spawned->Id());
    ASSERT_NE(seen, nullptr);
    for (const net::NetworkObject* each : {static_cast<const net::NetworkObject*>(spawned), seen}) {
        // The first check is about where the object was created, the second about where it stands
        // now. Moving it into place after its creation would pass only the second.
        EXPECT_EQ(each->GetComponent<TestBirthplace>()->place, Vec3(2, 0, 1));
        EXPECT_EQ(each->Owner().Position(), Vec3(2, 0, 1));
    }
}

TEST_F(NetworkObjectPoolsTest, ThePoolsGrabbablesLearnWhoHostsAtEachSpawnNotWhenThePoolWasFilled) {
    // The game's session manager stands in the scene before any session, and knows only later who hosts it.
    Content::Define("test/mp/prop", R"({ "name": "Prop", "NetworkObject": {}, "PooledObject": {},
        "NetworkTransform": {}, "Rigidbody": { "m_isKinematic": false }, "NetworkGrabbable": {},
        "children": [{ "name": "Shape", "SphereCollider": { "m_radius": 0.1 } }] })");
    Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/mp/pooled", "@test/mp/loose", "@test/mp/player", "@test/mp/held", "@test/mp/prop"] })");
    Content::Define("test/mp/session", R"({ "name": "Session", "NetworkObject": {}, "NetworkSession": {} })");
    const ServerManager& server = Spawn<ServerManager>(R"({ "name": "Server", "ServerManager": {
        "m_runnerTemplate": "@test/mp/loose", "m_playerTemplate": "@test/mp/loose",
        "m_sessionTemplate": "@test/mp/session" } })");
    // Establishes the case under test: the session manager is there but has no authority yet, so
    // the pool below is filled before anyone hosts.
    ASSERT_FALSE(server.IsStateAuthority());
    Spawn(R"({ "name": "Pools", "ObjectPoolManger": {}, "children": [{ "name": "Pool",
        "NetworkObjectPool": { "m_template": "@test/mp/prop", "m_size": 2 } }] })");
    StartPair();

    // The second round lends instances that were used before. The one that was the client's may
    // now go to the host, and must not keep the kinematic state of its last spawn.
    for (int round = 0; round < 2; ++round) {
        net::NetworkObject* spawned = host->Spawn(Template("Prop"), Vec3(0, 2, 0));
        ASSERT_NE(spawned, nullptr);
        Run(0.5);
        net::NetworkObject* seen = On(*client, spawned->Id());
        ASSERT_NE(seen, nullptr);
        EXPECT_FALSE(spawned->GetComponent<engine::Rigidbody>()->IsKinematic())
            << "the host simulates it, round " << round;
        EXPECT_TRUE(seen->GetComponent<engine::Rigidbody>()->IsKinematic()) << "the client shows it, round " << round;
        host->Despawn(*spawned);
        Run(0.5);
    }
}

TEST_F(NetworkObjectPoolsTest, EachRunnersPoolMakesItsGrabbablesAsThatRunnersPeerWouldMoveThem) {
    // One process, two runners that disagree on who hosts: a grabbable asks the runner whose pool made it, and back in
    // that pool before any spawn it is simulated only by the host's.
    Content::Define("test/mp/prop", R"({ "name": "Prop", "NetworkObject": {}, "PooledObject": {},
        "NetworkTransform": {}, "Rigidbody": { "m_isKinematic": false }, "NetworkGrabbable": {},
        "children": [{ "name": "Shape", "SphereCollider": { "m_radius": 0.1 } }] })");
    StartPair();
    for (net::Runner* runner : {host, client}) {
        // A size of 0 keeps the pool from making anything before it hangs below its runner.
        // GetObject then grows it by one, and the grabbable is made when the runner can already be
        // found above it.
        Object& pools = Spawn(R"({ "name": "Pools", "children": [{ "name": "Pool",
            "NetworkObjectPool": { "m_template": "@test/mp/prop", "m_size": 0, "m_emptyPoolBehaviour": "GrowByOne" } }] })");
        pools.SetParent(&runner->Owner());
        const Ref<Object> made = pools.GetComponentInChildren<NetworkObjectPool>()->GetObject();
        ASSERT_TRUE(made);
        // Returns the instance without a network spawn in between, so its kinematic state can come
        // only from the runner that the pool belongs to.
        made->GetComponent<PooledObject>()->Recycle();
        EXPECT_EQ(made->GetComponent<engine::Rigidbody>()->IsKinematic(), runner == client)
            << (runner == host ? "the host's" : "the client's");
    }
}

TEST_F(NetworkObjectPoolsTest, APoolsWaitingInstancesAreNoSceneObjectsOfTheSession) {
    SpawnPool(R"("m_size": 3)");
    StartPair();
    for (const net::Runner* runner : {host, client}) EXPECT_TRUE(runner->Objects().empty());
    // Instances waiting in a pool are inactive, so without Inactive::Include the search would find
    // none and the loop would check nothing.
    for (const auto& waiting : Find("Pool").GetComponentsInChildren<net::NetworkObject>(Inactive::Include)) {
        EXPECT_FALSE(waiting->IsSpawned());
    }
}

TEST_F(NetworkObjectPoolsTest, TheProviderSwitchesPoolsAndFruitManagersForTheSessionAndBack) {
    NetworkObjectPool& pool = SpawnPool(R"("m_size": 2)");
    auto& single = Spawn<FruitManager>(R"({ "name": "Single", "FruitManager": { "m_purpose": "SinglePlayer" } })");
    auto& multi = Spawn<FruitManager>(R"({ "name": "Multi", "FruitManager": { "m_purpose": "MultiPlayer" } })");
    single.ApplyPurpose(ObjectPool::Purpose::SinglePlayer);
    // Both managers are told the same purpose, so the one made for single-player is the current
    // instance before a runner exists.
    multi.ApplyPurpose(ObjectPool::Purpose::SinglePlayer);
    ASSERT_EQ(FruitManager::Instance.Get(), &single);

    // The runner is made but never started: creating the provider on its object is enough to
    // switch the pools and the managers.
    net::Runner& runner = MakeRunner();
    EXPECT_EQ(FruitManager::Instance.Get(), &multi);
    EXPECT_FALSE(pool.IsEmpty());

    Destroy(runner.Owner());
    // The list holds raw pointers and the fixture's destructor looks at each of them, so a
    // destroyed runner has to be taken out.
    runners.clear();
    Step();
    EXPECT_EQ(FruitManager::Instance.Get(), &single);
    EXPECT_TRUE(pool.IsEmpty()) << "a networked pool holds nothing outside a session";
}

TEST_F(NetworkObjectPoolsTest, OnAClientThePlayersHitboxesStandWhereItsPictureOfThePlayerIs) {
    StartPair();
    net::NetworkObject* player = host->Spawn(Template("Player"));
    ASSERT_NE(player, nullptr);
    Run(1);
    net::NetworkObject* seen = On(*client, player->Id());
    ASSERT_NE(seen, nullptr);
    const auto& transform = *seen->GetComponent<net::NetworkTransform>();
    Object& hitboxes = *seen->Owner().Find("Hitboxes");
    int checked = 0;
    client->LagCompensation().OnBeforeHitboxRegistration.Subscribe(&listener, [&] {
        Vec3 from{};
        Vec3 to{};
        Quat fromRotation{};
        Quat toRotation{};
        float alpha = 0;
        // Without states to blend between there is nothing to compare. The count at the end makes
        // sure that the callback did not leave here every time.
        if (!transform.TryGetInterpolationData(from, fromRotation, to, toRotation, alpha)) return;
        EXPECT_NEAR(Distance(hitboxes.Position(), Lerp(from, to, alpha)), 0, 1e-4F);
        // Counts only the telling cases, in which the two states differ and the hitboxes are away
        // from the object. For a player at rest all these places coincide, and the check above
        // would pass whatever the hitboxes followed.
        if (Distance(from, to) > 1e-3F && Distance(hitboxes.Position(), seen->Owner().Position()) > 1e-3F) ++checked;
    });
    Object& hostHitboxes = *player->Owner().Find("Hitboxes");
    for (int frame = 0; frame < 120; ++frame) {
        // Moves 0.05 a frame, up to x = 5.95 in the last one. At 30 ticks a second, neighbouring
        // states lie about 0.1 apart, far above the 1e-3 that counts as a difference.
        player->Owner().SetPosition(Vec3(0.05F * static_cast<float>(frame), 0, 0));
        Run(1.0 / 60);
        EXPECT_EQ(hostHitboxes.Position(), player->Owner().Position()) << "the host's hitboxes stay where it is";
    }
    EXPECT_GT(checked, 10) << "the blend lagged behind the newest state";
}

TEST_F(NetworkObjectPoolsTest, ThePlaceholderSpawnsTheNetworkedObjectOnTheHostWhenTheFirstPlayerOfASessionJoins) {
    StartPair();
    const auto placeholder = R"({ "name": "Placeholder", "position": [2, 0, 1], "rotation": [0, 90, 0],
                                  "TempSpawner": { "m_networkTemplate": "@test/mp/loose" } })";
    Object& onHost = Spawn(placeholder);
    Step();
    // The event is raised by hand, first with the client's runner, to show that the placeholder
    // goes by the runner it is handed and not just by the event.
    ServerManager::OnPlayerConnected->Raise(*client, client->LocalPlayer());
    Step();
    ASSERT_TRUE(host->Objects().empty()) << "a client spawns nothing";
    const Ref<Object> hostPlaceholder = &onHost;
    ServerManager::OnPlayerConnected->Raise(*host, client->LocalPlayer());
    ASSERT_EQ(host->Objects().size(), 1U);
    const net::NetworkObject& spawned = *host->Objects().front();
    EXPECT_EQ(spawned.Owner().Position(), Vec3(2, 0, 1));
    // No player has input authority over the spawn, although a player's arrival caused it.
    EXPECT_FALSE(spawned.InputAuthority());
    Step();
    EXPECT_TRUE(hostPlaceholder) << "it stays for the next session";
    // The same session raises the event again, as it would for a further player, and the count has
    // to stay at one.
    ServerManager::OnPlayerConnected->Raise(*host, client->LocalPlayer());
    EXPECT_EQ(host->Objects().size(), 1U) << "once a session";
}

TEST_F(NetworkObjectPoolsTest, HitboxInterpolationWithoutItsReferencesIsOffForGood) {
    // In the fixture's player this component sits beside a HitboxRoot and below a
    // NetworkTransform. Here it has neither.
    Spawn(
        R"({ "name": "Broken", "NetworkObject": {}, "children": [{ "name": "Lonely", "HitboxRootClientInterpolation": {} }] })");
    EXPECT_FALSE(Find<HitboxRootClientInterpolation>("Lonely").IsEnabled());
}

}  // namespace
}  // namespace orvex
