/*
 * Shoots arrows in simulated network sessions and checks where they stick, what they cut and who
 * is told of a hit. The tests start a session, fire with Shoot, which returns the tick of the
 * shot, let time pass with RunPast, and then read the shot's record in the ring, the stuck arrows
 * or the counters of the targets. Host and clients run in one process, so FindComponents finds the
 * arrows of all peers together, and an expected count is usually the shots times the peers. Where
 * a test defines its own content, it does so before StartGrabSession, since the session is built
 * from it.
 */
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "core/pools/pooled_object.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/fruit/fruit_session.h"
#include "multiplayer/props/shootable_fruit_spawner.h"
#include "multiplayer/weapons/arrow_trace.h"
#include "multiplayer/weapons/kinematic_projectile_arrow.h"
#include "multiplayer/weapons/projectile.h"
#include "multiplayer/weapons/stuck_object_holder.h"
#include "multiplayer/weapons/weapon_session.h"

namespace orvex {

namespace {

using namespace engine::net;

class ArrowTest : public WeaponSessionTest {
protected:
    /// The stuck arrows' tips along +Z.
    static std::vector<float> StuckTipsZ() {
        // An arrow still in flight also carries an ArrowTrace, so IsTrace is what separates the
        // stuck ones. The order of the tips follows the search, not the shots or the peers; tests
        // therefore count them or apply one check to them all.
        std::vector<float> tips;
        for (const Ref<ArrowTrace>& trace : FindComponents<ArrowTrace>()) {
            if (trace->KinematicProjectileArrow()->IsTrace)
                tips.push_back(trace->KinematicProjectileArrow()->Tip()->Position().z);
        }
        return tips;
    }
};

TEST_F(ArrowTest, AShotFliesByItsRecordAndEveryPeerLeavesAStuckArrowWhereItHitTheWall) {
    // Two clients and no prop: with the host that makes three peers, which is where the three
    // stuck arrows below come from.
    StartGrabSession(2, 0);
    AddWall(6);
    Runner& shooter = Client(0);
    const Tick fired = Shoot(shooter, {0, 1.5F, 0}, {0, 0, 30});
    RunPast(fired + 12);

    for (Runner* viewer : runners) {
        const ProjectileManager& ring = Ring(*viewer, shooter);
        EXPECT_EQ(ring.ProjectileCount.Get(), 1);
        // The first shot has index 0 and so lies in slot 0. A finished record keeps its active
        // flag and its fire tick, so a peer can still tell which shot it was.
        const ProjectileData shot = ring.Projectiles[0];
        EXPECT_TRUE(shot.IsActive() && shot.IsFinished()) << "the host finished it at the wall for everyone";
        EXPECT_EQ(shot.m_fireTick, fired);
        EXPECT_EQ(ring.VisibleProjectile(0), nullptr) << "its visual is back in the pool";
    }
    // The host and the shooter stick it where their query hit; the watcher casts from its last shown place.
    const std::vector<float> tips = StuckTipsZ();
    ASSERT_EQ(tips.size(), 3U);
    for (float tip : tips) EXPECT_NEAR(tip, 5.9F, 0.05F) << "the tip rests at the wall's face";
}

TEST_F(ArrowTest, AnArrowCutsWhatItPassesThroughAsTheShooterSawItAndFliesOn) {
    hostNetwork = NetSimSettings{.latencyMs = 100};
    StartGrabSession(1, 0);
    AddWall(8);
    // Both targets later move by 2 along x: this one from 0 to 2, the other from 3 to 5. The
    // arrows fly at x 0 and x 5, so judged by the host's present the first would miss and the
    // second would hit; judged by what the shooter saw, it is the reverse.
    const NetworkId seen = SpawnTarget({0, 1.5F, 3});
    const NetworkId unseen = SpawnTarget({3, 1.5F, 3});
    Run(1);
    // Both targets move in the tick of the shot: the host has them there at once, the shooter some ticks later.
    Runner& shooter = Client();
    const Tick fired = Shoot(shooter, {0, 1.5F, 0}, {0, 0, 40});
    // A device remembers which shots have stuck by their tick, and a bow looses at most one arrow a tick.
    Shoot(shooter, {5, 1.5F, 0}, {0, 0, 40}, 1, 11);
    *TestMover::tick = fired;
    *TestMover::offset = {2, 0, 0};
    RunPast(fired + 15);
    // Without these two checks, the test could pass just because the targets never moved.
    ASSERT_NEAR(Host().FindObject(seen)->Owner().Position().x, 2, 0.01F);
    ASSERT_NEAR(Host().FindObject(unseen)->Owner().Position().x, 5, 0.01F);

    EXPECT_GE(TestSliceCounter::OnHost(seen), 1) << "the host hits the target where the shooter saw it, at x 0";
    EXPECT_EQ(TestSliceCounter::OnHost(unseen), 0) << "and not where the host already has the other one, at x 5";
    // Every cut must name the same shot, the first one of this shooter, so a cut by the second
    // arrow would fail here.
    for (const TestSliceCounter::Cut& cut : *TestSliceCounter::cuts) {
        EXPECT_EQ(cut.slicerId, fmt::format("NetworkArrow[Player:{}]0", shooter.LocalPlayer().raw));
        EXPECT_EQ(cut.inputAuthority, shooter.LocalPlayer().AsIndex());
    }
    EXPECT_EQ(StuckTipsZ().size(), 4U) << "both arrows fly on into the wall, on both peers";
}

TEST_F(ArrowTest, AThingThatTheFirstHitDespawnsIsNotCutAgainByItsOtherHitbox) {
    engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/mp/player", "@test/mp/prop"] })");
    // Gone with its first cut, and two hitboxes one behind the other on the arrow's path.
    engine::Content::Define("test/mp/prop", R"({ "name": "Prop", "NetworkObject": {}, "HitboxRoot": {},
        "SphereCollider": { "m_radius": 0.3, "m_isTrigger": true },
        "SliceableObjectSphereCollider": { "m_sphereCollider": "." }, "TestCutCounter": {},
        "children": [{ "name": "Near", "layer": "Fruit", "position": [0, 0, -0.15], "Hitbox": { "m_radius": 0.12 } },
                     { "name": "Far", "layer": "Fruit", "position": [0, 0, 0.15], "Hitbox": { "m_radius": 0.12 } }] })");
    StartGrabSession(0, 1);
    ASSERT_TRUE(HasProp(Host()));
    // The host's player steps aside to x 5, out of the line of fire along x 0.
    PlacePlayer(Host(), {5, 0, 0});
    Run(0.2);
    const Tick fired = Shoot(Host(), {0, 1, 0}, {0, 0, 40});
    RunPast(fired + 10);
    EXPECT_EQ(*TestCutCounter::cuts, 1);
}

TEST_F(ArrowTest, ANetworkedTargetHearsWhoHitIt) {
    // The host alone: in one process another peer's copy would share the physics with the host's.
    StartGrabSession(0, 0);
    NetworkObject* gong = Host().Spawn(*engine::Content::Load<NetworkObject>("test/mp/gong"), {0, 1.5F, 4});
    ASSERT_TRUE(gong);
    Run(0.3);
    PlacePlayer(Host(), {5, 0, 0});
    // RunPast takes the tick that Shoot returns. At 30 ticks a second, speed 30 is 1 m a tick, so
    // the gong at z 4 is reached after about four ticks, and the other six would let a second
    // report show up in the count.
    RunPast(Shoot(Host(), {0, 1.5F, 0}, {0, 0, 30}) + 10);
    EXPECT_EQ(gong->Owner().GetComponent<TestEventCounter>()->count, 1);
}

TEST_F(ArrowTest, AShootableControlIsPressedOnlyOnTheShootersDevice) {
    StartGrabSession(1, 0);
    AddWall(8);
    // There is one toggle in the process, and the arrows of both peers pass through it. That is
    // why a press by the host as well would show: it would switch the toggle back to where it was.
    const auto& toggle = Spawn<Toggle>(R"({ "from": "@templates/ui/toggle", "layer": "UI", "position": [0, 1.5, 4],
        "ShootableUI": {}, "BoxCollider": { "m_size": [1, 1, 0.1], "m_isTrigger": true },
        "EnvironmentMaterial": { "m_materialConfig": "@config/surfaces#wood" } })");
    const bool wasOn = toggle.IsOn();
    const Tick fired = Shoot(Client(), {0, 1.5F, 0}, {0, 0, 30});
    RunPast(fired + 15);
    EXPECT_NE(toggle.IsOn(), wasOn) << "pressed once: by the shooter, and not again by the host";
    // The wall stands at 8 and the toggle at 4, so a limit of 7 counts only the arrows that flew
    // past the toggle. Exactly one may do so, since the shooter's own arrow ends at the control.
    EXPECT_EQ(std::ranges::count_if(StuckTipsZ(), [](float z) { return z > 7; }), 1)
        << "the host lets the arrow fly on into the wall";
}

TEST_F(ArrowTest, AnArrowInTheFaceOfTheHallsShootingStationStartsItsRound) {
    engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/mp/player", "@templates/multiplayer/props/shooting_station"] })");
    StartGrabSession(0, 0);
    // Its front, where the face of its target looks, is towards -Z.
    NetworkObject* station =
        Host().Spawn(*engine::Content::Load<NetworkObject>("templates/multiplayer/props/shooting_station"), {0, 0, 4});
    ASSERT_TRUE(station);
    Run(0.3);
    PlacePlayer(Host(), {5, 0, 0});
    // The aim is taken from the spawned station itself, so the test does not depend on how high or
    // how far to the side the template puts the face.
    const Vec3 face = station->Owner().Find("Target/Face")->Position();
    RunPast(Shoot(Host(), {face.x, face.y, 0}, {0, 0.5F, 30}, 1, 10, 1) + 10);
    EXPECT_NE(station->GetComponent<ShootableFruitSpawner>()->CurrentState.Get(),
              ShootableFruitSpawner::State::Waiting);
}

TEST_F(ArrowTest, AnArrowStuckInAMenuGoesAfterASecondAndOneElsewhereStays) {
    StartGrabSession(0, 0);
    // The board covers x -3 to -1 and the fence x 1 to 3, so the sign of the surviving arrow's x
    // tells which of them it is in.
    Spawn(R"({ "name": "Board", "tag": "Menu", "position": [-2, 1, 4], "BoxCollider": { "m_size": [2, 2, 0.2] } })");
    Spawn(R"({ "name": "Fence", "position": [2, 1, 4], "BoxCollider": { "m_size": [2, 2, 0.2] } })");
    const Tick fired = Shoot(Host(), {-2, 1.5F, 0}, {0, 0, 30});
    Shoot(Host(), {2, 1.5F, 0}, {0, 0, 30}, 1, 11);
    RunPast(fired + 8);
    // Both arrows have to be stuck before the wait of 1.2 seconds begins; otherwise a single arrow
    // at the end could mean that one had missed.
    ASSERT_EQ(StuckArrows(), 2);
    Run(1.2);
    ASSERT_EQ(StuckArrows(), 1);
    EXPECT_GT(FindComponents<ArrowTrace>().at(0)->Owner().Position().x, 0) << "the one in the fence stays";
}

TEST_F(ArrowTest, TheShootersOwnBodyStopsItsArrowsOnlyFromTheFifthTickOn) {
    StartGrabSession(1, 0);
    AddWall(6);
    Runner& shooter = Client();
    PlacePlayer(Host(), {5, 0, 0});
    Run(0.2);
    // Fired from inside the body, the arrow has left it within a tick; fired from behind, it arrives after six.
    const Tick early = Shoot(shooter, {0, 1.2F, -0.1F}, {0, 0, 30});
    const Tick late = Shoot(shooter, {0, 1.2F, -1.5F}, {0, 0, 6}, 1, 11);
    RunPast(std::max(early, late) + 20);

    const std::vector<float> tips = StuckTipsZ();
    // Only the wall at 6 lies beyond z 5, so the slow arrow, stuck in the body near the origin, is
    // not counted here.
    EXPECT_EQ(std::ranges::count_if(tips, [](float z) { return z > 5; }), 2) << "the first in the wall, on both";
    for (Runner* viewer : {&Host(), &shooter}) {
        EXPECT_EQ(PlayerPart<StuckObjectHolder>(*viewer, shooter).StuckObjectCount(), 1)
            << "the second in the shooter's body, whose holder keeps it";
    }
}

TEST_F(ArrowTest, AHolderRecyclesOnlyTheArrowsThatAreStillItsOwn) {
    StartGrabSession(0, 0);
    const Tick fired = Shoot(Host(), {0, 1.2F, -1.5F}, {0, 0, 6});
    RunPast(fired + 20);
    StuckObjectHolder& holder = PlayerPart<StuckObjectHolder>(Host(), Host());
    ASSERT_EQ(holder.StuckObjectCount(), 1);
    const Ref<ArrowTrace> stuck = FindComponents<ArrowTrace>().at(0);

    // Gone back to its pool and lent again as a flying arrow, it is no longer the holder's to recycle.
    stuck->PooledObject()->Recycle();
    ASSERT_TRUE(stuck);
    // Deactivating a parent makes its children inactive too. The arrow is taken out from under the
    // holder first, so that if it ends up inactive below, the holder's recycling must have done
    // it.
    stuck->Owner().SetParent(nullptr);
    stuck->Owner().SetActive(true);
    holder.Owner().SetActive(false);
    EXPECT_TRUE(stuck->Owner().IsActive());
    holder.Owner().SetActive(true);
    // The holder has also dropped its entry for the arrow it no longer owns, so the next shot
    // brings the count to 1 and not to 2.
    EXPECT_EQ(holder.StuckObjectCount(), 0);

    // One that is still stuck goes when the holder does.
    RunPast(Shoot(Host(), {0, 1.2F, -1.5F}, {0, 0, 6}) + 20);
    ASSERT_EQ(holder.StuckObjectCount(), 1);
    holder.Owner().SetActive(false);
    Run(0.1);
    // Inactive objects are included in the search because an arrow that was merely switched off
    // would otherwise pass for a destroyed one. The short run before it gives the destruction time
    // to take effect.
    EXPECT_TRUE(FindComponents<ArrowTrace>(Inactive::Include).empty()) << "with no pool, recycling destroys it";
}

}  // namespace
}  // namespace orvex
