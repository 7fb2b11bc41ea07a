/*
 * Builds the networked scene for weapon tests and lets a test drive it by tick. The constructor
 * defines the player, arrow, target and gong as content, and small test components on them read
 * and write static lists common to the peers. Shoot queues an order for a coming tick, TestShooter
 * fires it on the host and on the shooter's own peer when their simulation gets there, and RunPast
 * waits until the outcome has reached the peers. TestSliceCounter then holds the cuts, which
 * OnHost filters.
 */
#include "multiplayer/weapons/weapon_session.h"

#include <algorithm>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/net/network_input.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/reflection/describe.h"
#include "gameplay/slicing/sliceable_object_base.h"
#include "multiplayer/weapons/arrow_trace.h"
#include "multiplayer/weapons/projectile.h"

namespace orvex {

using namespace engine::net;

DESCRIBE_TYPE(TestShooter) {}
DESCRIBE_TYPE(TestSliceCounter) {}
DESCRIBE_TYPE(TestMover) {}
DESCRIBE_TYPE(TestEventCounter) { OPERATION(Count); }

void TestSliceCounter::OnCreate() {
    GetComponent<SliceableObjectBase>()->OnSliced.Subscribe(this, &TestSliceCounter::OnCut);
}

void TestSliceCounter::OnCut(const SliceInfo& cut) {
    const Ref<NetworkObject> object = GetComponent<NetworkObject>();
    // Id and authority are read only from a spawned object. A cut on an object that is not spawned
    // is still noted, with an empty id and as not on the host.
    const bool spawned = object->IsSpawned();
    cuts->push_back({spawned && object->HasStateAuthority(), spawned ? object->Id() : NetworkId{}, cut.m_slicerId,
                     cut.m_inputAuthority});
}

int TestSliceCounter::OnHost(NetworkId target) {
    // A raw id of 0, the default argument, matches the host's cuts of any target. Cuts noted by
    // clients never count, so a hit that a client merely predicted does not pass for a real one.
    return static_cast<int>(std::ranges::count_if(
        *cuts, [target](const Cut& cut) { return cut.onHost && (target.raw == 0 || cut.target == target); }));
}

void TestMover::OnNetworkTick() {
    // The exact match applies the offset in one tick only. With a >= the target would move on by
    // the offset in every later tick. Tick and offset are static, so all targets move together.
    if (!HasStateAuthority() || Runner().CurrentTick() != *tick) return;
    GetComponent<NetworkTransform>()->Teleport(Owner().Position() + *offset, Owner().Rotation());
}

void TestShooter::OnNetworkTick() {
    // Peers that neither host the session nor own this player add nothing to the ring themselves.
    if (!HasStateAuthority() && !HasInputAuthority()) return;
    const Ref<ProjectileManager> ring = GetComponent<ProjectileManager>();
    for (const ShotOrder& order : *orders) {
        // Orders stay in the list after they are carried out, because the host and the shooter
        // reach the tick at different times and both need to find them. The tick comparison is
        // what keeps an old order from firing again.
        if (order.shooter != InputAuthority() || order.tick != Runner().CurrentTick()) continue;
        // The input record is overwritten in place before the first projectile of the order is
        // added, so what reads viewFrom from then on gets the forged tick. Without an input for
        // this tick nothing is forged.
        if (HasStateAuthority() && *forgedViewTick != 0) {
            if (const InputRecord* input = GetInput()) const_cast<InputRecord*>(input)->viewFrom = *forgedViewTick;
        }
        // Each shot of an order a little more to the right than the one before.
        for (int i = 0; i < order.count; ++i) {
            // An order of three shots at velocity (0, 0, 20) leaves with x speeds of 0, 0.1 and
            // 0.2, so the arrows do not share one path.
            ring->AddProjectile(ring->GetTemplateFromTemplateId(order.templateId), order.position,
                                order.velocity + Vec3(0.1F * static_cast<float>(i), 0, 0), Vec3(0, 1, 0));
        }
    }
}

WeaponSessionTest::WeaponSessionTest() {
    engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/mp/player", "@test/mp/prop", "@test/mp/target", "@templates/multiplayer/weapons/bow_willow", "@test/mp/gong"] })");
    // A networked target that counts, on the host, the hits of players.
    engine::Content::Define("test/mp/gong",
                            R"({ "name": "Gong", "NetworkObject": {}, "BoxCollider": { "m_size": [2, 2, 0.2] },
        "TestEventCounter": {}, "NetworkEnvironmentHit": { "m_enabled": true,
            "m_hitTypesServerOnly": [{ "m_layers": ["Default"], "m_onHitEvent": [{ "target": ".:TestEventCounter", "call": "Count" }] }] } })");
    // An arrow 0.75 m long whose stuck arrows last 8 s, or 1 s in a menu.
    engine::Content::Define("test/mp/arrow", R"({ "name": "Arrow",
        "PooledObject": {}, "PooledObjectRecycleAfterDelay": { "m_delay": 8, "m_startTimerOnEnable": false },
        "KinematicProjectileArrow": { "m_tip": "Tip", "m_visuals": "Looks", "m_defaultArrowVisual": "Looks/Head",
            "m_plungerArrowVisual": "Looks/Plunger", "m_impactEffectSpawn": "Impact",
            "m_hitMask": ["Default", "Player", "Fruit", "UI"], "m_proxieHitMask": ["Default", "NetworkCollider"] },
        "ArrowTrace": { "m_tip": "Tip", "m_impactEffectSpawn": "Impact", "m_defaultMaterialConfig": "@config/surfaces#earth",
            "m_visuals": "Looks", "m_defaultArrowVisual": "Looks/Head", "m_plungerArrowVisual": "Looks/Plunger" },
        "children": [{ "name": "Tip", "position": [0, 0, 0.75] }, { "name": "Impact", "rotation": [-90, 0, 0] },
            { "name": "Looks", "children": [{ "name": "Head" }, { "name": "Plunger", "active": false }] }] })");
    // The order of m_projectileTemplates gives templateId its meaning. The body's collider is on
    // the layer NetworkCollider, which the test arrow lists in m_proxieHitMask, and its hitbox is
    // on Player, which is in m_hitMask, so layers and masks have to change together.
    engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {}, "HitboxRoot": {},
        "TestHandsDriver": { "m_left": "Left:NetworkHand", "m_right": "Right:NetworkHand" },
        "ProjectileManager": { "m_projectileTemplates": ["@test/mp/arrow", "@templates/multiplayer/weapons/arrow"] }, "TestShooter": {},
        "children": [{ "name": "Left", "from": "@test/mp/hand" }, { "name": "Right", "from": "@test/mp/hand" },
            { "name": "Body", "layer": "NetworkCollider", "position": [0, 1, 0], "CapsuleCollider": { "m_radius": 0.3, "m_height": 1.8 }, "children": [
                { "name": "Box", "tag": "Player", "layer": "Player", "Hitbox": { "m_radius": 0.3 }, "StuckObjectHolder": {} }] }] })");
    // Something sliceable: the sliceable on the object above its hitboxes, its collider on the hitbox's parent.
    engine::Content::Define("test/mp/target", R"({ "name": "Target", "NetworkObject": {}, "NetworkTransform": {},
        "SphereCollider": { "m_radius": 0.15, "m_isTrigger": true }, "SliceableObjectSphereCollider": { "m_sphereCollider": "." },
        "TestSliceCounter": {}, "TestMover": {},
        "children": [{ "name": "Hitboxes", "HitboxRoot": {}, "SphereCollider": { "m_radius": 0.15, "m_isTrigger": true },
            "children": [{ "name": "Box", "layer": "Fruit", "Hitbox": { "m_radius": 0.15 } }] }] })");
}

// The peers are shut down here, while the inherited fixture still exists, and get half a second to
// finish. A peer that a test has already stopped is skipped.
WeaponSessionTest::~WeaponSessionTest() {
    for (Runner* runner : runners) {
        if (runner->IsRunning()) (void)runner->Shutdown();
    }
    Run(0.5);
}

ProjectileManager& WeaponSessionTest::Ring(Runner& viewer, Runner& shooter) {
    return PlayerPart<ProjectileManager>(viewer, shooter);
}

// Counts from the furthest peer, since peers can be at different ticks: with peers at 100 and 104
// and 10 ticks ahead, the order is for 114. A tick that a peer has already simulated would pass
// without its shot, so ticksAhead should stay positive.
Tick WeaponSessionTest::Shoot(Runner& shooter, Vec3 position, Vec3 velocity, int count, int ticksAhead,
                              int templateId) {
    Tick latest = 0;
    for (Runner* runner : runners) latest = std::max(latest, runner->CurrentTick());
    const Tick tick = latest + ticksAhead;
    TestShooter::orders->push_back({shooter.LocalPlayer(), tick, position, velocity, count, templateId});
    return tick;
}

void WeaponSessionTest::RunPast(Tick tick) {
    const auto past = [&] {
        // For tick 114 each peer must have heard of server tick 117 or a later one, which leaves a
        // margin for the results to arrive.
        return std::ranges::all_of(runners, [&](Runner* runner) { return runner->LatestServerTick() > tick + 2; });
    };
    // Gives up after 300 frames, five seconds of game time, so a peer that stops receiving makes
    // the test's expectations fail instead of hanging the run.
    for (int frame = 0; frame < 60 * 5 && !past(); ++frame) Run(1.0 / 60);
}

int WeaponSessionTest::StuckArrows() {
    int count = 0;
    for (const Ref<ArrowTrace>& trace : FindComponents<ArrowTrace>()) {
        if (trace->KinematicProjectileArrow() && trace->KinematicProjectileArrow()->IsTrace) ++count;
    }
    return count;
}

// Each copy is set directly, so the player is in place on all peers without waiting for the
// network.
void WeaponSessionTest::PlacePlayer(Runner& owner, Vec3 position) {
    for (Runner* viewer : runners) PlayerObject(*viewer, owner).Owner().SetPosition(position);
}

NetworkId WeaponSessionTest::SpawnTarget(Vec3 position) {
    NetworkObject* object = Host().Spawn(*engine::Content::Load<NetworkObject>("test/mp/target"), position);
    if (!object) throw std::runtime_error("no target");
    // Gives the other peers time to receive the target before the caller uses its id.
    Run(0.3);
    return object->Id();
}

void WeaponSessionTest::AddWall(float z) {
    // The doubled braces are escapes of fmt, and only the single pair takes z.
    Spawn(fmt::format(R"({{ "name": "Wall", "position": [0, 1, {}], "BoxCollider": {{ "m_size": [20, 20, 0.2] }} }})",
                      z));
}

}  // namespace orvex
