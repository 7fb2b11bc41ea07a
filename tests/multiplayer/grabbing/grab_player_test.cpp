#include <gtest/gtest.h>

#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/net/net_sim.h"
#include "grab_fixture.h"
#include "multiplayer/players/body_keeper.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/refusal_log.h"

namespace orvex {
namespace {

using State = NetworkGrabbable::State;

/// The game's own player object, whose tick applies each record to its hands.
class GrabPlayerTest : public GrabTest {
protected:
    GrabPlayerTest() {
        engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();
        leftHandName = "LeftHand";
        rightHandName = "RightHand";
    }

    NetworkPlayer& PlayerOf(engine::net::Runner& viewer, engine::net::Runner& owner) {
        return PlayerPart<NetworkPlayer>(viewer, owner);
    }

    /// The whole record that the first client sends.
    InputData& Body() { return inputs.at(1)->input; }
    /// Stands the first client's body there, the eyes above its feet and the hands before them.
    void StandAt(Vec3 feet) {
        Body().m_feetPosition = feet;
        Body().m_headPosition = feet + Vec3(0, 1.7f, 0);
        Input(Client()).m_position = feet + Vec3(0, 1, 0.9f);
        Input(Client(), true).m_position = feet + Vec3(-0.3f, 1, 0.3f);
    }
    std::uint64_t Refusals(const char* kind) { return RefusalLog::Shared().Count(Client().LocalPlayer(), kind); }
    std::uint64_t BodyRefusals() {
        return Refusals("a step beyond the locomotion") + Refusals("feet away from the head") +
               Refusals("a pose out of reach");
    }
};

TEST_F(GrabPlayerTest, APlayersGrabBlockKeepsBothHandsFromTakingAnything) {
    StartGrabSession(1);
    NetworkPlayer& player = PlayerOf(Host(), Client());
    player.GrabBlock = true;
    Run(0.3);
    Input(Client()).m_position = Vec3(0, 1, 2.9f);
    Press(Client(), 0, true);
    Run(0.5);
    EXPECT_EQ(Prop(Host()).CurrentState(), State::Resting);
    EXPECT_FALSE(Hand(Host(), Client()).PullingAndGrabbingEnabled());

    Release(Client());
    player.GrabBlock = false;
    Run(0.3);
    Press(Client(), 0, true);
    EXPECT_TRUE(RunUntilAllSee(0, &Client()));
}

TEST_F(GrabPlayerTest, InAnArenaGameTheButtonsDropNothingButTheHostCanEmptyTheHand) {
    StartGrabSession(1);
    Input(Client()).m_position = Vec3(0, 1, 2.9f);
    Press(Client(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client()));
    NetworkPlayer& player = PlayerOf(Host(), Client());
    // Any live behaviour stands for the game mode here.
    player.CurrentGameMode = player.Id();
    Run(0.3);
    Release(Client());
    Run(0.5);
    EXPECT_TRUE(RunUntilAllSee(0, &Client()));

    Hand(Host(), Client()).RpcUnsetGrabbable();
    EXPECT_TRUE(RunUntilAllSee(0, nullptr));
    EXPECT_EQ(Prop(Host()).CurrentState(), State::Resting);
}

TEST_F(GrabPlayerTest, AClientThatSaysItsHeadStandsOverEachPropFarAwayTakesNone) {
    StartGrabSession(1, 0);
    const Vec3 far[] = {{45, 1, 0}, {-40, 1, 25}, {0, 1, -50}, {50, 1, 50}};
    for (const Vec3& place : far) SpawnProp(place);
    StandAt(Vec3(0, 0, 0));
    Run(0.5);

    // The head 0.4 m above each prop, a hand on it and the feet 800 m away, as no body could stand.
    for (int prop = 0; prop < static_cast<int>(std::size(far)); ++prop) {
        SCOPED_TRACE(prop);
        Body().m_headPosition = far[prop] + Vec3(0, 0.4f, 0);
        Body().m_feetPosition = far[prop] + Vec3(800, -1, 0);
        Input(Client()).m_position = far[prop];
        Press(Client(), prop, true);
        Run(0.4);
        EXPECT_EQ(Prop(Host(), prop).CurrentState(), State::Resting);
        EXPECT_FALSE(Hand(Host(), Client()).CurrentGrabbable());
        Release(Client());
        Run(0.1);
    }
    EXPECT_GT(Refusals("a step beyond the locomotion"), 0u);
    EXPECT_GT(Refusals("feet away from the head"), 0u);
    EXPECT_GT(Refusals("a grab out of reach"), 0u);
}

TEST_F(GrabPlayerTest, AClientThatSaysItRunsOffWithAPropCarriesItNoFurtherThanItsLegs) {
    StartGrabSession(2);
    StandAt(Vec3(0, 0, 2));
    Press(Client(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client()));
    const Vec3 start = Prop(Host()).Owner().Position();

    // 100 m a tick for a second, in one record and the next.
    for (int tick = 1; tick <= 30; ++tick) {
        StandAt(Vec3(100.0f * static_cast<float>(tick), 0, 2));
        Run(1.0 / 30);
    }
    const float carried = Distance(Prop(Host()).Owner().Position(), start);
    EXPECT_LT(carried, kStrideBurst + kTopSpeed * 1.2f + kArmReach) << "against the 3,000 m claimed";
    EXPECT_LT(Distance(Prop(Client(1)).Owner().Position(), start), kStrideBurst + kTopSpeed * 1.5f + kArmReach)
        << "as the others see it";
    EXPECT_GT(Refusals("a step beyond the locomotion"), 0u);
}

TEST_F(GrabPlayerTest, AFairPlayerWhoWalksAndTeleportsWithAPropOnTheSoaksNetworkIsNeverRefused) {
    hostNetwork =
        engine::net::NetSimSettings{.latencyMs = 1000, .jitterMs = 100, .loss = 0.25f, .duplicates = 0.25f, .seed = 5};
    StartGrabSession(1);
    StandAt(Vec3(0, 0, 2));
    Run(2);
    Press(Client(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client(), false, 8));

    // The stick's top speed for three seconds (2.5 m/s, a diagonal and the navigation agent), then a full teleport's
    // blink down a drop, a step across the room and more walking.
    const float walking = 2.5f * std::sqrt(2.0f) + 0.8f;
    Vec3 feet(0, 0, 2);
    for (int frame = 0; frame < 6 * 60; ++frame) {
        const double t = frame / 60.0;
        const bool blinks = t >= 3 && t < 3.3;
        if (t >= 3.15 && t < 3.15 + 1.0 / 60) feet += Vec3(12, -5, 3);
        if (!blinks) feet += Vec3(walking / 60, 0, 0);
        StandAt(feet);
        if (t >= 4) Body().m_headPosition = Vec3(Body().m_headPosition) + Vec3(0, -0.7f, 2.5f * (t - 4) / 2);
        Body().SetState(InputState::Teleport, blinks);
        Run(1.0 / 60);
    }
    Run(3);
    EXPECT_EQ(BodyRefusals(), 0u);
    EXPECT_LT(Distance(Prop(Host()).Owner().Position(), Input(Client()).m_position), 0.5f) << "the prop came along";
}

}  // namespace
}  // namespace orvex
