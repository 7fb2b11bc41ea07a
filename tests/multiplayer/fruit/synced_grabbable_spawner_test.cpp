/*
 * Checks a rack that keeps one networked prop in each of its slots: that it fills them, replaces a
 * prop that was moved away, stays idle while nobody hosts, and reports an empty setup.
 * HostWithRack brings up the session first, then the pool, then the rack, since slots need a
 * running host and a pool to draw from. Tests then move a prop, let time pass and compare what the
 * slot holds with what the session holds.
 */
#include "multiplayer/spawners/synced_grabbable_spawner.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/session/session_test.h"
#include "multiplayer/spawners/synced_pooled_object_spawner.h"
#include "support/expected_errors.h"

namespace orvex {
namespace {

using engine::Content;
using engine::net::NetworkObject;

class SyncedGrabbableSpawnerTest : public SessionTest {
protected:
    SyncedGrabbableSpawnerTest() {
        Content::Define("test/mp/prop", R"({ "name": "Prop", "NetworkObject": {}, "PooledObject": {},
            "Rigidbody": {}, "NetworkGrabbable": {} })");
        // The prop has to be listed among the templates as well, or the network could not spawn
        // it.
        Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_connectionTimeout": 20,
            "m_templates": ["@test/multiplayer/session", "@test/multiplayer/player", "@test/mp/prop"] })");
    }

    /// Hosts a session whose host keeps a rack of two props.
    void HostWithRack(std::string_view fields = "") {
        ServerManager& manager = MakeManager();
        ASSERT_TRUE(Await(manager.Host("Hall", true, std::nullopt)));
        // The pool starts with one prop per slot. GrowByOne matters for the replacement: the prop
        // that wandered off is still in use, so a third has to be made.
        Spawn(R"({ "name": "Pools", "ObjectPoolManger": {}, "children": [
            { "NetworkObjectPool": { "m_template": "@test/mp/prop", "m_size": 2, "m_emptyPoolBehaviour": "GrowByOne" } }] })");
        // Doubled braces are literal ones for fmt; the single pair takes `fields`. That text
        // follows the spawner list directly, so it must be empty or begin with a comma.
        rack = &Spawn<SyncedGrabbableSpawner>(fmt::format(R"({{ "name": "Rack", "children": [
            {{ "name": "Left", "position": [-1, 1, 2], "SyncedPooledObjectSpawner": {{ "m_objectTemplate": "@test/mp/prop" }} }},
            {{ "name": "Right", "position": [1, 1, 2], "SyncedPooledObjectSpawner": {{ "m_objectTemplate": "@test/mp/prop" }} }}],
            "SyncedGrabbableSpawner": {{ "m_spawners": ["Left", "Right"] {} }} }})",
                                                          fields));
    }
    SyncedPooledObjectSpawner& Slot(std::string_view name) const {
        return *rack->Owner().Find(name)->GetComponent<SyncedPooledObjectSpawner>();
    }
    // Counts objects with a NetworkGrabbable, because the session and player objects are in the
    // runner's list too.
    static int PropCount(const Runner& runner) {
        int count = 0;
        for (NetworkObject* object : runner.Objects()) count += object->GetComponent<NetworkGrabbable>() ? 1 : 0;
        return count;
    }

    // Null until HostWithRack has run, so Slot may be used only after it.
    SyncedGrabbableSpawner* rack = nullptr;
};

TEST_F(SyncedGrabbableSpawnerTest, TheHostKeepsEverySlotFilledAndReplacesOneThatWanderedOff) {
    HostWithRack(R"(, "m_grabbableAttachedToSpawner": true)");
    Runner& host = *ServerManager::Instance->Runner();
    Run(3.5);
    ASSERT_EQ(PropCount(host), 2);
    // Kept so that the old prop can still be compared once the slot has taken another.
    const Ref<NetworkObject> left = Slot("Left").SpawnedNetworkObject();
    EXPECT_TRUE(left->GetComponent<NetworkGrabbable>()->AttachedToSpawner);
    EXPECT_LT(Distance(left->Owner().Position(), Vec3(-1, 1, 2)), 1e-4F);

    Run(3);
    EXPECT_EQ(PropCount(host), 2) << "both still wait where they were put";
    // Half a metre along z, from 2 to 2.5, is enough for the slot to count as empty.
    left->Owner().SetPosition({-1, 1, 2.5F});
    Run(3);
    EXPECT_EQ(PropCount(host), 3) << "the one that went is replaced, and stays in the session";
    EXPECT_NE(Slot("Left").SpawnedNetworkObject(), left);
}

TEST_F(SyncedGrabbableSpawnerTest, ARefillBetweenTwoSessionsIsQuietAndSpawnsNothing) {
    HostWithRack();
    ServerManager& manager = *ServerManager::Instance;
    Run(3.5);
    const Ref<NetworkObject> left = Slot("Left").SpawnedNetworkObject();
    ASSERT_TRUE(left);
    // Leaves the slot in need of a refill; with the prop in place the call below would have
    // nothing to do and the test would prove nothing.
    left->Owner().SetPosition({-1, 1, 2.5F});
    // The host leaves its session to host another: until that one runs, nobody hosts.
    (void)manager.Runner()->Shutdown();
    // Not awaited yet: this is the gap in which a runner exists but is not a server, as the two
    // assertions below confirm.
    const auto next = manager.Host("Private", false, std::nullopt);
    ASSERT_TRUE(manager.Runner());
    ASSERT_FALSE(manager.Runner()->IsServer());
    // Called directly, because letting time run for the rack's own check could also let the new
    // session start.
    rack->SpawnIfNoValidObjectInVolume();
    EXPECT_EQ(Slot("Left").SpawnedNetworkObject(), left);
    ASSERT_TRUE(Await(next));
}

TEST_F(SyncedGrabbableSpawnerTest, ARackWithoutSpawnersSaysSo) {
    ServerManager& manager = MakeManager();
    ASSERT_TRUE(Await(manager.Host("Hall", true, std::nullopt)));
    // Created before the rack and alive until the test ends, so the message is expected both at
    // the spawn and during the run.
    const engine::ExpectedErrors errors{"No spawners configured, GrabbableSpawner will do nothing."};
    Spawn(R"({ "name": "Rack", "SyncedGrabbableSpawner": {} })");
    Run(3.5);
}

}  // namespace
}  // namespace orvex
