#include <gtest/gtest.h>

#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "grab_fixture.h"
#include "multiplayer/players/network_player.h"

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

}  // namespace
}  // namespace orvex
