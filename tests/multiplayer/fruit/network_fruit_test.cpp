#include <gtest/gtest.h>

#include "core/types/layers.h"
#include "engine/content/content.h"
#include "engine/net/lag_compensation.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/mesh_renderer.h"
#include "gameplay/fruit/fruit_config.h"
#include "multiplayer/fruit/fruit_session.h"
#include "support/expected_errors.h"

namespace orvex {
namespace {

using namespace engine::net;

constexpr Vec3 kHang{0, 1.5F, 2};
/// Off the fruit's centre, so that a peer that shows the cut from the host's state is told apart.
constexpr Vec3 kCutPoint{0.25F, 1.6F, 2};

void ExpectShownAt(const std::vector<Vec3>& shown, Vec3 point, std::size_t times) {
    ASSERT_EQ(shown.size(), times);
    for (Vec3 each : shown) EXPECT_LT(Distance(each, point), 0.002F);
}

class NetworkFruitTest : public FruitSessionTest {};

TEST_F(NetworkFruitTest, AClientsCutIsAcceptedAndSeenOnceOnEveryPeer) {
    StartFruitSession(2);
    const NetworkId fruit = SpawnFruit(kHang);
    Run(1);
    Listen(fruit);

    OrderCut(Client(0), fruit, kCutPoint);
    Run(1);

    EXPECT_EQ(heard[0].sliced, 1) << "the host accepted it";
    EXPECT_EQ(heard[1].sliced, 1) << "the cutter showed it at once";
    EXPECT_EQ(heard[2].sliced, 0) << "a watcher hears only of the despawn";
    for (const Heard& each : heard) EXPECT_EQ(each.despawned, 1);
    // The host and the cutter at the cut, the third peer from the host's state when the despawn came.
    ExpectShownAt(*CountingFruitManager::shownAt, kCutPoint, 3);
    for (Runner* runner : runners) EXPECT_FALSE(On(*runner, fruit));
}

TEST_F(NetworkFruitTest, ACutSeenBeforeTheSpawnIsRefusedAndTakenBackOnTheCutter) {
    StartFruitSession(1);
    const NetworkId fruit = SpawnFruit(kHang);
    // The client holds the fruit a few ticks before its view of the host's world reaches the spawn.
    for (int frame = 0; frame < 120 && !On(Client(), fruit); ++frame) Run(1.0 / 60);
    Listen(fruit);
    OrderCut(Client(), fruit, kCutPoint);
    Run(1.0 / 30);
    NetworkFruit& cutter = *On(Client(), fruit);
    EXPECT_GE(cutter.TickSlicedLocally(), 0);
    EXPECT_FALSE(cutter.SyncedFruit()->MeshRenderer()->IsEnabled());

    Run(1);
    EXPECT_EQ(heard[0].sliced, 0);
    EXPECT_EQ(heard[1].sliced, 1);
    EXPECT_EQ(cutter.TickSlicedLocally(), -1);
    EXPECT_TRUE(cutter.SyncedFruit()->MeshRenderer()->IsEnabled());
    EXPECT_FALSE(cutter.SyncedFruit()->IsSliced());
    EXPECT_TRUE(On(Host(), fruit) && On(Client(), fruit)) << "nobody despawned it";
    ExpectShownAt(*CountingFruitManager::shownAt, kCutPoint, 1);
}

TEST_F(NetworkFruitTest, AFruitDespawnedInTheTickOfItsCutShowsTheHostsCutEverywhere) {
    StartFruitSession(2);
    const NetworkId fruit = SpawnFruit(kHang);
    Run(0.5);
    Listen(fruit);

    NetworkFruit& onHost = *On(Host(), fruit);
    onHost.SyncedFruit()->SliceableObject()->Slice(CutAt(onHost, kCutPoint, Host().LocalPlayer()));
    EXPECT_FALSE(On(Host(), fruit)) << "the host despawns it in the tick of the cut";
    Run(1);

    EXPECT_EQ(heard[0].sliced, 1);
    for (int i : {1, 2}) {
        EXPECT_EQ(heard[i].sliced, 0);
        EXPECT_EQ(heard[i].despawned, 1);
    }
    ExpectShownAt(*CountingFruitManager::shownAt, kCutPoint, 3);
}

TEST_F(NetworkFruitTest, ASecondCutInALaterTickIsIgnored) {
    StartFruitSession(1);
    const NetworkId fruit = SpawnFruit(kHang);
    Run(1);
    Listen(fruit);
    OrderCut(Client(), fruit, kCutPoint);
    OrderCut(Client(), fruit, kCutPoint);
    Run(1);
    EXPECT_EQ(heard[1].sliced, 1);
    ExpectShownAt(*CountingFruitManager::shownAt, kCutPoint, 2);
}

TEST_F(NetworkFruitTest, AViewClaimedBeyondTheHostsHistoryCountsAsTheOldestTickItKeeps) {
    StartFruitSession(1);
    const NetworkId fruit = SpawnFruit(kHang);
    Run(3);  // Longer than the history of lag-compensated ticks.
    Listen(fruit);
    *TestFruitCutter::forgedViewTick = 1;
    OrderCut(Client(), fruit, kCutPoint);
    Run(1);
    EXPECT_EQ(heard[0].sliced, 1) << "a claim older than the host keeps is held to what it keeps, after the spawn";
    *TestFruitCutter::forgedViewTick = 0;
}

TEST_F(NetworkFruitTest, AKindThatNoPeerCanNameShowsNothing) {
    StartFruitSession(1);
    for (const std::int32_t index : {-1, 999}) {
        NetworkObject& object = *Host().Spawn(*Content::Load<NetworkObject>("templates/multiplayer/fruit"), kHang, {},
                                              {}, [index](Runner&, NetworkObject& spawned) {
                                                  spawned.GetComponent<NetworkFruit>()->SelectedFruitConfigIndex =
                                                      index;
                                              });
        const NetworkId fruit = object.Id();
        Run(0.5);
        for (Runner* runner : runners) {
            NetworkFruit& copy = *On(*runner, fruit);
            EXPECT_FALSE(copy.SelectedFruitConfig());
            EXPECT_FALSE(copy.SyncedFruit()->MeshRenderer()->IsEnabled());
            copy.SyncedFruit()->Slice(CutAt(copy, kHang, Host().LocalPlayer()));
            EXPECT_EQ(copy.TickSlicedLocally(), -1);
        }
    }
}

TEST_F(NetworkFruitTest, OnlyAKindOfTheSharedListIsSpawned) {
    StartFruitSession(0);
    const ExpectedErrors errors{"Could not create fruit", "Fruit config is null"};
    Content::Define("test/fruit/stray", R"({ "type": "FruitConfig", "m_fruitNameSingular": "Stray" })");
    EXPECT_FALSE(manager->SpawnFruit(Content::Load<FruitConfig>("test/fruit/stray")));
    EXPECT_FALSE(manager->SpawnFruit(nullptr));
    EXPECT_TRUE(manager->SpawnFruit(Content::Load<FruitConfig>("fruit/pear")));
}

TEST_F(NetworkFruitTest, AFruitThatIsNotSpawnedIsNotSliced) {
    SyncedFruit& waiting = *Spawn(R"({ "from": "@templates/multiplayer/fruit" })").GetComponent<SyncedFruit>();
    EXPECT_FALSE(waiting.IsSliced());
    waiting.Slice(CutAt(*waiting.NetworkFruit(), kHang, {}));
    EXPECT_EQ(waiting.NetworkFruit()->TickSlicedLocally(), -1);
}

TEST_F(NetworkFruitTest, TheViewTakesItsKindsSizeAndIsHeldOnlyWithANetworkedGrabbable) {
    Content::Define("test/fruit/held", R"({ "from": "@fruit/apple", "m_isGrabbable": true, "m_scale": [2, 2, 2],
        "m_colliderRadius": 0.1, "m_defaultRadius": 0.05 })");
    const auto config = Content::Load<FruitConfig>("test/fruit/held");
    SyncedFruit& bare = *Spawn(R"({ "from": "@templates/multiplayer/fruit" })").GetComponent<SyncedFruit>();
    SyncedFruit& held =
        *Spawn(R"({ "from": "@templates/multiplayer/fruit", "NetworkGrabbable": {} })").GetComponent<SyncedFruit>();
    for (SyncedFruit* fruit : {&bare, &held}) fruit->Init(config, Fruit::SliceDirection::None);

    EXPECT_EQ(bare.Owner().Layer(), Layers::Fruit());
    EXPECT_EQ(held.Owner().Layer(), Layers::Grabbable());
    EXPECT_FLOAT_EQ(bare.Collider()->Radius(), 0.05F);
    // The kind's scale, times its generous radius, times the sliceable's tolerance of 1.3.
    EXPECT_NEAR(bare.HitBox()->m_radius, 2 * 0.1F * 1.3F, 1e-6F);
    EXPECT_FALSE(held.IsGrabbed());
}

TEST_F(NetworkFruitTest, TheHostDespawnsAFruitThatHasFlownTooFar) {
    StartFruitSession(1);
    const NetworkId far = SpawnFruit(kHang), near = SpawnFruit(kHang);
    Run(0.1);
    On(Host(), far)->NetworkTransform()->Teleport(kHang + Vec3(0, 0, 100.5F), {});
    On(Host(), near)->NetworkTransform()->Teleport(kHang + Vec3(0, 0, 99.9F), {});
    Run(1.5);
    EXPECT_FALSE(On(Host(), far));
    EXPECT_FALSE(On(Client(), far));
    EXPECT_TRUE(On(Host(), near));
}

TEST_F(NetworkFruitTest, TheSessionsManagerGivesWayToTheLocalOneWhenItGoes) {
    StartFruitSession(0);
    DestroyImmediate(manager->Owner());
    ASSERT_TRUE(FruitManager::Instance);
    EXPECT_FALSE(FruitManager::Instance.As<NetworkFruitManager>());
}

}  // namespace
}  // namespace orvex
