/*
 * Checks networked fruit from spawn to despawn by comparing what the host holds with what the
 * clients show. The cutting tests send an order from a client or slice on the host, then compare
 * event counts, the renderer's state and the points at which effects appeared. The flight and
 * socket tests sample frame by frame: they watch the fruit's raw state words for changes and
 * measure how far a peer's copy is from where it belongs. Simulated time has to pass between an
 * action and its check, since a change reaches the other peers only through the network ticks.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/types/layers.h"
#include "engine/content/content.h"
#include "engine/net/lag_compensation.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "gameplay/fruit/fruit_config.h"
#include "multiplayer/fruit/fruit_session.h"
#include "multiplayer/players/network_socket.h"
#include "support/expected_errors.h"

namespace orvex {
namespace {

using namespace engine::net;

constexpr Vec3 kHang{0, 1.5F, 2};
/// Off the fruit's centre, so that a peer that shows the cut from the host's state is told apart.
constexpr Vec3 kCutPoint{0.25F, 1.6F, 2};

// `times` is the number of peers that must have shown the cut. kCutPoint lies about 0.27 m from
// the fruit's centre, so a peer that used the centre would miss the 2 mm tolerance by far.
void ExpectShownAt(const std::vector<Vec3>& shown, Vec3 point, std::size_t times) {
    ASSERT_EQ(shown.size(), times);
    for (Vec3 each : shown) EXPECT_LT(Distance(each, point), 0.002F);
}

class NetworkFruitTest : public FruitSessionTest {};

TEST_F(NetworkFruitTest, AClientsCutIsAcceptedAndSeenOnceOnEveryPeer) {
    StartFruitSession(2);
    const NetworkId fruit = SpawnFruit(kHang);
    // The client's view must have passed the spawn before the order goes out, or the host would
    // refuse the cut.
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
    // One tick at the configured 30 per second: enough for the client to predict its cut, too
    // short for the host's refusal to have taken it back.
    Run(1.0 / 30);
    // This reference is used again after the next second of simulation, which works only because a
    // refused cut leaves the client's fruit spawned.
    NetworkFruit& cutter = *On(Client(), fruit);
    EXPECT_GE(cutter.TickSlicedLocally(), 0);
    EXPECT_FALSE(cutter.SyncedFruit()->MeshRenderer()->IsEnabled());

    Run(1);
    EXPECT_EQ(heard[0].sliced, 0);
    // Taking the cut back restores the tick, the renderer and the sliced flag, but the event
    // already raised stays counted, and so does the one effect shown below.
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
    // The cut is made straight on the host, with no order, so no client predicts it. The clients'
    // slice counts stay at 0 and they show the effect from the state that comes with the despawn.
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
    // The input hands out one order per poll, so this one arrives a tick after the first, when the
    // client has already cut the fruit locally.
    OrderCut(Client(), fruit, kCutPoint);
    Run(1);
    EXPECT_EQ(heard[1].sliced, 1);
    // Two effects are the host's and the cutter's, one each; a repeated cut would add a third.
    ExpectShownAt(*CountingFruitManager::shownAt, kCutPoint, 2);
}

// After three seconds at 30 ticks per second, the forged tick 1 is some 90 ticks old. Held to the
// oldest tick in the history, the claim falls after the spawn, so the fruit is there to be hit.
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
    // One index lies below the list and one past its end, so both bounds of the lookup are tried.
    for (const std::int32_t index : {-1, 999}) {
        NetworkObject& object = *Host().Spawn(*Content::Load<NetworkObject>("templates/multiplayer/fruit"), kHang, {},
                                              {}, [index](Runner&, NetworkObject& spawned) {
                                                  // The index is set in the spawn callback, so it is
                                                  // in place before the session runs on and the
                                                  // clients receive the fruit.
                                                  spawned.GetComponent<NetworkFruit>()->SelectedFruitConfigIndex =
                                                      index;
                                              });
        const NetworkId fruit = object.Id();
        Run(0.5);
        for (Runner* runner : runners) {
            NetworkFruit& copy = *On(*runner, fruit);
            EXPECT_FALSE(copy.SelectedFruitConfig());
            EXPECT_FALSE(copy.SyncedFruit()->MeshRenderer()->IsEnabled());
            // Slicing a fruit without a kind must leave no trace, so the local slice tick keeps
            // its value for "not sliced", -1.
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
    // The pear shows that the two refusals above come from the configs, not from a manager that
    // cannot spawn at all.
    EXPECT_TRUE(manager->SpawnFruit(Content::Load<FruitConfig>("fruit/pear")));
}

TEST_F(NetworkFruitTest, AFruitThatIsNotSpawnedIsNotSliced) {
    // No session runs here: the template is created as a plain object, so its network object is
    // never spawned.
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
    // With no session to pick the kind, Init is called by hand; the two fruit differ only in the
    // NetworkGrabbable, which decides the layer.
    for (SyncedFruit* fruit : {&bare, &held}) fruit->Init(config, Fruit::SliceDirection::None);

    EXPECT_EQ(bare.Owner().Layer(), Layers::Fruit());
    EXPECT_EQ(held.Owner().Layer(), Layers::Grabbable());
    // The collider keeps the kind's m_defaultRadius unscaled, while the hitbox radius has the
    // scale worked in: 2 * 0.1 * 1.3 = 0.26 m.
    EXPECT_FLOAT_EQ(bare.Collider()->Radius(), 0.05F);
    // The kind's scale, times its generous radius, times the sliceable's tolerance of 1.3.
    EXPECT_NEAR(bare.HitBox()->m_radius, 2 * 0.1F * 1.3F, 1e-6F);
    EXPECT_FALSE(held.IsGrabbed());
}

TEST_F(NetworkFruitTest, TheHostDespawnsAFruitThatHasFlownTooFar) {
    StartFruitSession(1);
    const NetworkId far = SpawnFruit(kHang), near = SpawnFruit(kHang);
    Run(0.1);
    // At 100.5 m and 99.9 m from the spawn point the two fruit bracket the limit, so the test
    // fails if the limit moves past either of them.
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
    // The instance must be set again and must not be a networked manager, so local play goes on
    // after the session's manager is destroyed.
    EXPECT_FALSE(FruitManager::Instance.As<NetworkFruitManager>());
}

/// A fruit thrown over a floor by the host's physics, with where the host had it after each tick.
class FlyingFruitTest : public NetworkFruitTest {
protected:
    Ref<SyncedFruit> Throw(Vec3 from, Vec3 velocity, Vec3 spin) {
        StartFruitSession(1);
        // The box is 1 m high and centred 0.5 m below the origin, so the floor's surface is at y =
        // 0.
        Spawn(R"({ "BoxCollider": { "m_size": [40, 1, 40], "m_center": [0, -0.5, 0] } })");
        // As a session does: the host's ticks step the physics.
        engine::Physics::SetAutoSimulation(false);
        Host().SetSimulatePhysics(true);
        const Ref<SyncedFruit> fruit = manager->SpawnSyncedFruit(engine::Content::Load<FruitConfig>("fruit/apple"),
                                                                 Fruit::SliceDirection::None, from);
        if (!fruit) throw std::runtime_error("no fruit");
        fruit->SetPhysicsMode(Fruit::PhysicsMode::RigidbodyPhysics, true, 0);
        const Ref<engine::Rigidbody> body = fruit->Rigidbody();
        // Gravity is given as a force, so it is multiplied by the mass; the fruit then falls at
        // 9.81 m/s² whatever it weighs.
        fruit->NetworkFruit()->SetGravity(Vec3(0, -9.81F, 0) * body->Mass());
        fruit->Launch();
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
        id = fruit->NetworkFruit()->NetObject().Id();
        // The callback below holds only the address of `note` and reads it in each tick, so `note`
        // is filled before the subscription.
        note = {&Host(), &fruit->Owner(), &hostHad};
        Host().LagCompensation().OnBeforeHitboxRegistration.Subscribe(&listener, [n = &note] {
            (*n->had)[n->host->CurrentTick()] = {n->fruit->Position(), n->fruit->Rotation()};
        });
        return fruit;
    }

    /// How far the client shows it from where the host had it at the moment that the client shows, in metres and
    /// degrees; false before the client can tell.
    bool ShownOff(float& metres, float& degrees) {
        const NetworkFruit* seen = On(Client(), id);
        Tick from = 0, to = 0;
        float alpha = 0;
        Client().RemoteView(from, to, alpha);
        // The client blends between two snapshots that may be more than a tick apart, so the
        // moment is worked out in fractional ticks. From 10 to 12 at alpha 0.75 is 11.5, which is
        // compared with the host's poses of ticks 11 and 12 blended half and half.
        const double shown = from + (to - from) * static_cast<double>(alpha);
        const auto before = static_cast<Tick>(std::floor(shown));
        const auto share = static_cast<float>(shown - before);
        // The host must have noted both neighbouring ticks. The check also keeps operator[] below
        // from inserting empty poses.
        if (!seen || !hostHad.contains(before) || !hostHad.contains(before + 1)) return false;
        const auto [fromPosition, fromRotation] = hostHad[before];
        const auto [toPosition, toRotation] = hostHad[before + 1];
        metres = Distance(seen->Owner().Position(), Lerp(fromPosition, toPosition, share));
        degrees = Angle(seen->Owner().Rotation(), Slerp(fromRotation, toRotation, share));
        return true;
    }

    NetworkId id;
    std::map<Tick, std::pair<Vec3, Quat>> hostHad;  ///< By tick, where its body stood after it.
    struct Note {
        Runner* host = nullptr;
        Object* fruit = nullptr;
        std::map<Tick, std::pair<Vec3, Quat>>* had = nullptr;
    } note;
};

TEST_F(FlyingFruitTest, AFlyingFruitChangesNoStateWhileItFliesAsLaunchedAndEveryPeerShowsItWhereTheHostHasIt) {
    // It keeps turning where it comes to lie.
    const Ref<SyncedFruit> fruit = Throw(kHang, {0, 4, 0}, {0, 3, 0});
    std::vector<Word> words;
    int changedInTheAir = 0, changedLying = 0, compared = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Run(1.0 / 60);
        const std::span<const Word> now = fruit->NetworkFruit()->NetObject().Words();
        if (frame > 2 && words.size() == now.size()) {
            // This is 1 if any word differs from the previous frame's, however many do, so the
            // sums count frames and not words.
            const int changed = static_cast<int>(std::ranges::mismatch(words, now).in1 != words.end());
            if (frame < 40) changedInTheAir += changed;  // Up and nearly down again, above the floor.
            // From the third second on, the fruit has come to rest in place, and its continued
            // turning must not write any state either.
            if (frame >= 180) changedLying += changed;
        }
        words.assign(now.begin(), now.end());
        float metres = 0, degrees = 0;
        if (!ShownOff(metres, degrees)) continue;
        // Where it strikes the floor, the client may lack a tick's state between two snapshots, and blends past it.
        const bool strikes = frame >= 60 && frame < 80;
        // The height 1.5 + 4t - 4.905t² reaches 0 after about 1.1 s, near frame 66, so the wider
        // tolerance for frames 60 to 79 covers the impact.
        EXPECT_LT(metres, strikes ? 0.03F : 0.005F) << frame;
        EXPECT_LT(degrees, 1) << frame;
        ++compared;
    }
    // Frames that cannot be compared are skipped, so without this minimum the loop could pass
    // having checked nothing.
    EXPECT_GT(compared, 200);
    EXPECT_EQ(changedInTheAir, 0) << "it flew as it was launched";
    EXPECT_LT(fruit->Rigidbody()->Position().y, 0.2F) << "it came down on the floor";
    EXPECT_EQ(changedLying, 0) << "it lies still";
    // The launch is one flight, and the change of motion at the floor must have begun at least one
    // more.
    EXPECT_GE(fruit->NetworkFruit()->Flights().size(), 2U) << "the floor turned it";
}

TEST_F(FlyingFruitTest, ARollingFruitGoesOnAsItsLastTickWent) {
    const Ref<SyncedFruit> fruit = Throw({0, 0.3F, 2}, {1.5F, 0, 0}, {});
    Run(1);  // It drops, slides and starts to roll.
    Tick flight = fruit->NetworkFruit()->FlightTick;
    int flights = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Run(1.0 / 60);
        // A new FlightTick means that the host started a new flight, so `flights` counts how often
        // the motion had to be described afresh during these two seconds.
        if (fruit->NetworkFruit()->FlightTick != flight) ++flights;
        flight = fruit->NetworkFruit()->FlightTick;
        float metres = 0, degrees = 0;
        // After the first second the client must be able to tell its view in every frame, so a
        // missing sample fails here instead of being skipped.
        ASSERT_TRUE(ShownOff(metres, degrees));
        EXPECT_LT(metres, 0.005F) << frame;
        EXPECT_LT(degrees, 1) << frame;
    }
    EXPECT_GT(Length(fruit->Rigidbody()->Velocity()), 0.5F) << "it still rolls";
    EXPECT_LE(flights, 1) << "its roll slows as its last tick did";
}

TEST_F(NetworkFruitTest, AFruitOnASocketChangesNoStateAndEveryPeerShowsItOnTheSocket) {
    StartFruitSession(1);
    NetworkObject* holder = Host().Spawn(*Content::Load<NetworkObject>("test/mp/holder"), {0, 1.5F, 2});
    ASSERT_NE(holder, nullptr);
    NetworkSocket& socket = *holder->GetComponentInChildren<NetworkSocket>();
    const NetworkId fruit = SpawnFruit(socket.Owner().Position());
    // The socket refers to the fruit by its network id, which each peer resolves to its own copy.
    socket.CurrentObject = fruit;
    std::vector<Word> words;
    int changed = 0, compared = 0;
    for (int frame = 0; frame < 90; ++frame) {
        // It sways and turns.
        const float along = static_cast<float>(frame) / 30;
        // The holder sways up to 1 m to the side and turns by 40 degrees per second of a 30-frame
        // count, reaching about 119 degrees at frame 89. A fruit that stayed behind would soon
        // exceed the tolerances.
        holder->GetComponent<NetworkTransform>()->Teleport({std::sin(along), 1.5F, 2}, AngleAxis(40 * along, kUp));
        Run(1.0 / 60);
        const std::span<const Word> now = On(Host(), fruit)->NetObject().Words();
        // The comparison takes the fruit's words alone: the holder's state changes as it moves,
        // but the fruit's must not.
        if (frame > 2 && words.size() == now.size()) changed += std::ranges::equal(words, now) ? 0 : 1;
        words.assign(now.begin(), now.end());
        for (Runner* runner : runners) {
            const NetworkFruit* shown = On(*runner, fruit);
            const NetworkObject* carrier = runner->FindObject(holder->Id());
            if (!shown || !carrier) continue;
            // Each peer's fruit is measured against that peer's own copy of the socket, because a
            // client shows the holder at an earlier moment than the host does.
            const Object& held = carrier->GetComponentInChildren<NetworkSocket>()->Owner();
            EXPECT_LT(Distance(shown->Owner().Position(), held.Position()), 1e-4F) << frame;
            EXPECT_LT(Angle(shown->Owner().Rotation(), held.Rotation()), 0.01F) << frame;
            ++compared;
        }
    }
    EXPECT_EQ(changed, 0);
    // Two peers over 90 frames give at most 180 comparisons, so more than 150 means that the
    // client took part in at least 61 frames.
    EXPECT_GT(compared, 150);
}

}  // namespace
}  // namespace orvex
