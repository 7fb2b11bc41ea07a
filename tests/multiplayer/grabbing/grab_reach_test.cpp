#include <gtest/gtest.h>

#include "engine/net/net_sim.h"
#include "engine/net/network_transform.h"
#include "grab_fixture.h"
#include "multiplayer/players/refusal_log.h"

namespace orvex {
namespace {

using State = NetworkGrabbable::State;

// The props stand at (0, 1, 3) and (2, 1, 3), spheres of 0.1; a hand reaches 0.15 from its centre by touch, and pulls
// along its forward for 15.

TEST_F(GrabTest, AClientsClaimToTouchOrAimAtWhatItsHandDoesNotReachTakesNothing) {
    StartGrabSession(1);
    struct Claim {
        const char* what;
        Vec3 hand;
        float yaw;
        bool overlap;
    };
    const Claim claims[] = {
        {"touch from 11 m, aimed away", Vec3(0, 1, -8), 180, true},
        {"touch from 11 m, aimed aside", Vec3(0, 1, -8), 90, true},
        {"a pull aimed away", Vec3(0, 1, -2), 180, false},
        {"a pull aimed 60 degrees aside", Vec3(0, 1, -2), 60, false},
        {"a pull from 25 m", Vec3(0, 1, -22), 0, false},
    };
    for (const Claim& claim : claims) {
        SCOPED_TRACE(claim.what);
        Input(Client()).m_position = claim.hand;
        Input(Client()).m_rotation = FromEuler(0, claim.yaw, 0);
        Press(Client(), 0, claim.overlap);
        Run(0.6);
        EXPECT_EQ(Prop(Host()).CurrentState(), State::Resting);
        EXPECT_FALSE(Prop(Host()).CachedNetworkHand());
        EXPECT_FALSE(Hand(Host(), Client()).CurrentGrabbable());
        Release(Client());
        Run(0.2);
    }
    EXPECT_GE(RefusalLog::Shared().Count(Client().LocalPlayer(), "a grab out of reach"), std::size(claims));
}

TEST_F(GrabTest, AClaimOfTouchFromWithinThePullsReachBecomesAPull) {
    StartGrabSession(1);
    Input(Client()).m_position = Vec3(0, 1, -2);
    Press(Client(), 0, true);
    bool flew = false;
    for (int frame = 0; frame < 60 && Prop(Host()).CurrentState() != State::Grabbed; ++frame) {
        Run(1.0 / 60);
        flew = flew || Prop(Host()).CurrentState() == State::FlyingToHand;
    }
    EXPECT_TRUE(flew) << "it flies to the hand rather than leaping into it";
    EXPECT_TRUE(RunUntilAllSee(0, &Client()));
}

TEST_F(GrabTest, AGrabAtTheEdgeOfReachWorksForAPlayerOnALaggyNetwork) {
    hostNetwork = engine::net::NetSimSettings{.latencyMs = 300, .jitterMs = 60, .loss = 0.1f, .seed = 11};
    StartGrabSession(1, 2);

    // A touch 0.14 from the surface of the first prop.
    Input(Client()).m_position = Vec3(0, 1, 3 - 0.1f - 0.14f);
    Press(Client(), 0, true);
    bool flew = false;
    for (int frame = 0; frame < 60 * 5 && Prop(Host()).CurrentState() != State::Grabbed; ++frame) {
        Run(1.0 / 60);
        flew = flew || Prop(Host()).CurrentState() == State::FlyingToHand;
    }
    EXPECT_EQ(Prop(Host()).CurrentState(), State::Grabbed);
    EXPECT_FALSE(flew) << "taken by touch, at once";
    EXPECT_TRUE(RunUntilAllSee(0, &Client(), false, 5));

    // A pull of the second from 14.9 along the other hand's aim.
    Input(Client(), true).m_position = Vec3(2, 1, 3 - 0.1f - 14.9f);
    Press(Client(), 1, false, true);
    EXPECT_TRUE(RunUntilAllSee(1, &Client(), true, 5));
    EXPECT_EQ(RefusalLog::Shared().Count(Client().LocalPlayer(), "a grab out of reach"), 0u);
}

TEST_F(GrabTest, APlayerOnALaggyNetworkPullsWhatItSawWhereItSawItThoughItHasMovedSince) {
    hostNetwork = engine::net::NetSimSettings{.latencyMs = 300, .jitterMs = 60, .loss = 0.1f, .seed = 5};
    StartGrabSession(1);
    Input(Client()).m_position = Vec3(0, 1, -2);  // 5 m before it, looking at it.
    Run(1);
    // It lands 6 m aside on the host, as a throw does, and the player pulls it where it still sees it.
    Prop(Host()).GetComponent<engine::net::NetworkTransform>()->Teleport(Vec3(6, 1, 3), Quat(1, 0, 0, 0));
    Run(1.0 / 60);
    ASSERT_LT(Distance(Prop(Client()).Owner().Position(), Vec3(0, 1, 3)), 0.01f);
    Press(Client(), 0, false);
    EXPECT_TRUE(RunUntilAllSee(0, &Client(), false, 5));
    EXPECT_EQ(RefusalLog::Shared().Count(Client().LocalPlayer(), "a grab out of reach"), 0u);
}

}  // namespace
}  // namespace orvex
