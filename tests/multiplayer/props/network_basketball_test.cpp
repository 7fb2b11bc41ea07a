/*
 * Drops or carries balls through a networked hoop and checks its count, scoreboard, top trigger
 * and celebration. StartHoop must run first: it starts the session, hands the physics to the
 * host's ticks, spawns the hoop and keeps its network id. The helpers then look that id up on
 * whichever peer a test asks about, so host and client copies are read the same way.
 */
#include "multiplayer/props/network_basketball.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/text/text_label.h"
#include "game/world/basketball_checker.h"
#include "multiplayer/grabbing/grab_fixture.h"

namespace orvex {
namespace {

using engine::Content;
using engine::net::NetworkObject;
using engine::net::Runner;

/// A hoop at 1 m with its top trigger 0.4 m above, and balls that fall through it.
class NetworkBasketballTest : public GrabTest {
protected:
    NetworkBasketballTest() {
        // Defines the config again with the hoop among its templates; this has to happen before a
        // runner starts.
        Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@test/mp/prop", "@test/mp/hoop"] })");
        // The ball's shape is on the layer Grabbable, the only one listed in the hoop's
        // m_shootableLayer.
        Content::Define("test/mp/prop", R"({ "name": "Ball", "NetworkObject": {}, "NetworkTransform": {},
            "Rigidbody": { "m_collisionDetection": "Continuous" }, "NetworkGrabbable": {},
            "children": [{ "name": "Shape", "layer": "Grabbable", "SphereCollider": { "m_radius": 0.1 } }] })");
        // With the hoop spawned at a height of 1 m, its own trigger spans 0.95 to 1.05 m and the
        // one of "Top" 1.35 to 1.45 m. The effect is kept short, 0.05 s of emission and particles
        // of 0.3 s, so that a test can soon see it end.
        Content::Define("test/mp/hoop", R"({ "name": "Hoop", "NetworkObject": {},
            "BoxCollider": { "m_size": [0.5, 0.1, 0.5], "m_isTrigger": true },
            "NetworkBasketball": { "m_scoreboard": "Board:TextLabel", "m_basketballChecker": "Top:BasketballChecker",
                "m_shootableLayer": ["Grabbable"], "m_celebrationPFX": "Cheer:ParticleSystem" },
            "children": [
                { "name": "Top", "position": [0, 0.4, 0], "BasketballChecker": {},
                  "BoxCollider": { "m_size": [0.5, 0.1, 0.5], "m_isTrigger": true } },
                { "name": "Board", "position": [0, 1, 0.5], "TextLabel": { "m_text": "0" } },
                { "name": "Cheer", "ParticleSystem": { "playOnEnable": false, "duration": 0.05, "bursts": [[4]],
                    "lifetime": [0.3, 0.3] } }] })");
    }

    void StartHoop(int clients) {
        StartGrabSession(clients, 0);
        // As a session does: the host's ticks step the physics.
        engine::Physics::SetAutoSimulation(false);
        Host().SetSimulatePhysics(true);
        NetworkObject* spawned =
            Host().Spawn(*Content::Load<Object>("test/mp/hoop")->GetComponent<NetworkObject>(), Vec3(0, 1, 3), Quat());
        ASSERT_NE(spawned, nullptr);
        hoop = spawned->Id();
        Run(0.3);
    }

    NetworkBasketball& Hoop(Runner& viewer) const {
        return *viewer.FindObject(hoop)->GetComponent<NetworkBasketball>();
    }
    std::string Board(Runner& viewer) const {
        return viewer.FindObject(hoop)->Owner().Find("Board")->GetComponent<engine::TextLabel>()->Text();
    }
    bool Cheering(Runner& viewer) const {
        return viewer.FindObject(hoop)->Owner().Find("Cheer")->GetComponent<engine::ParticleSystem>()->IsPlaying();
    }
    bool TopHit(Runner& viewer) const {
        return viewer.FindObject(hoop)->Owner().Find("Top")->GetComponent<BasketballChecker>()->m_tophit;
    }

    engine::net::NetworkId hoop;
};

// The host alone: in one process every peer's copy of a ball shares the physics, and would pass the host's hoop too.
TEST_F(NetworkBasketballTest, BasketsLessThanFiveSecondsApartAddUpAndTheCountThenFallsBack) {
    StartHoop(0);
    // Starts 1 m above the hoop, so the ball meets the top trigger before the lower one.
    SpawnProp(Vec3(0, 2, 3));
    Run(1);
    EXPECT_EQ(Hoop(Host()).Score, 1);
    EXPECT_EQ(Board(Host()), "1");
    // The basket has used up the top hit, so the next ball must pass the top again to count.
    EXPECT_FALSE(TopHit(Host()));
    Run(0.5);
    EXPECT_FALSE(Cheering(Host()));

    Run(2.2);  // The second ball falls 4 s after the first.
    SpawnProp(Vec3(0, 2, 3));
    // Stops on the frame in which the second basket counts, so the waits below are measured from
    // the basket and not from the drop.
    for (int frame = 0; frame < 60 && Hoop(Host()).Score != 2; ++frame) Run(1.0 / 60);
    EXPECT_EQ(Hoop(Host()).Score, 2);
    Run(1.0 / 60);
    EXPECT_TRUE(Cheering(Host()));
    Run(4.7);  // 4.75 s after the second basket.
    // The first basket is by now more than 7 s old, so the count still standing shows that the
    // second one restarted the wait.
    EXPECT_EQ(Hoop(Host()).Score, 2);
    int frames = 0;
    for (; frames < 60 && Hoop(Host()).Score != 0; ++frames) Run(1.0 / 60);
    // The fall back must come within half a second of frames; the loop's limit of 60 only keeps a
    // failing test from running on.
    EXPECT_LT(frames, 30);
    Run(1.0 / 60);
    EXPECT_EQ(Board(Host()), "0");
    EXPECT_FALSE(Cheering(Host())) << "the count falls back without a celebration";
}

TEST_F(NetworkBasketballTest, ABallCarriedThroughTheHoopDoesNotCountAndClearsTheTop) {
    StartHoop(0);
    SpawnProp(Vec3(0, 2.2F, 3));
    Input(Host()).m_position = Vec3(0, 2.2F, 3);
    Press(Host(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Host()));
    // Lowers the hand by 40 times 0.04 m, from 2.2 to 0.6 m, past both triggers. Each step lasts
    // two frames, about one tick, and is smaller than a trigger's height of 0.1 m.
    for (int step = 0; step < 40; ++step) {
        Input(Host()).m_position.y -= 0.04F;
        Run(1.0 / 30);
    }
    // Proves that the ball really went below the hoop, without which a score of 0 would mean
    // nothing.
    EXPECT_LT(Prop(Host()).Owner().Position().y, 0.8F);
    EXPECT_EQ(Hoop(Host()).Score, 0);
    EXPECT_FALSE(TopHit(Host()));
}

TEST_F(NetworkBasketballTest, EveryDeviceShowsTheHostsCount) {
    StartHoop(1);
    // Writes the count directly, so that the test covers only how it reaches the boards.
    Hoop(Host()).Score = 3;
    Run(0.3);
    EXPECT_EQ(Board(Host()), "3");
    EXPECT_EQ(Board(Client()), "3");
    // A client's own write does not last.
    Hoop(Client()).Score = 7;
    Run(0.3);
    // The host's 3 has replaced the client's 7, and the client's board follows it.
    EXPECT_EQ(Board(Client()), "3");
}

}  // namespace
}  // namespace orvex
