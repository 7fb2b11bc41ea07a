/*
 * Checks that ignoring a player hides, on the ignoring device alone, that player's avatar, the
 * objects registered with it and whatever it holds. The first fixture uses a bare player with an
 * avatar and registers objects by hand; the second adds hands and props, so that real grabs and
 * releases do the hiding and showing. In both, a test picks one peer's copy of a player, sets the
 * ignore on that copy, and compares what the renderers show there and on the other peers. Network
 * effects need time to arrive, so the tests run the session before they look.
 */
#include "multiplayer/comfort/player_space_invader.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/render/components/renderer.h"
#include "multiplayer/comfort/personal_space_invader.h"
#include "multiplayer/grabbing/grab_fixture.h"
#include "multiplayer/modes/networked_game_mode.h"
#include "multiplayer/player_session.h"

namespace orvex {
namespace {

class PlayerSpaceInvaderTest : public PlayerSessionTest {
protected:
    PlayerSpaceInvaderTest() {
        engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {},
            "PlayerSpaceInvader": { "m_playerInvader": "Avatar" },
            "children": [{ "name": "Avatar", "MeshRenderer": {}, "PersonalSpaceInvader": { "m_renderers": ["."] } }] })");
    }
    // Works where the renderer sits on the invader's own object, which is what the "." in these
    // templates refers to.
    static bool Shown(const PersonalSpaceInvader& invader) { return invader.GetComponent<Renderer>()->IsEnabled(); }
    static bool AvatarShown(PlayerSpaceInvader& player) {
        return Shown(*player.Owner().Find("Avatar")->GetComponent<PersonalSpaceInvader>());
    }
    /// Something of a player's that is registered with it, such as an arrow's trace.
    PersonalSpaceInvader& Trace() {
        // It has no NetworkObject, so it is a plain local object, and it follows an ignore only
        // once a test has registered it.
        return Spawn<PersonalSpaceInvader>(
            R"({ "name": "Trace", "MeshRenderer": {}, "PersonalSpaceInvader": { "m_renderers": ["."] } })");
    }
};

TEST_F(PlayerSpaceInvaderTest, IgnoringHidesTheOtherPlayersAvatarAndWhatIsRegisteredUntilItIsUndone) {
    StartSession(1);
    // The client's copy of the host's player: the first argument picks the peer that looks, the
    // second the player looked at.
    PlayerSpaceInvader& other = PlayerPart<PlayerSpaceInvader>(Client(), Host());
    PersonalSpaceInvader& before = Trace();
    other.AddSpaceInvader(before);

    other.SetIgnore(true);
    EXPECT_TRUE(other.IsIgnored());
    EXPECT_FALSE(AvatarShown(other));
    EXPECT_FALSE(Shown(before));
    PersonalSpaceInvader& during = Trace();
    other.AddSpaceInvader(during);
    EXPECT_FALSE(Shown(during)) << "what is registered during the ignore hides at once";
    EXPECT_TRUE(AvatarShown(PlayerPart<PlayerSpaceInvader>(Host(), Host()))) << "only this device hides it";

    other.SetIgnore(false);
    EXPECT_TRUE(AvatarShown(other));
    EXPECT_TRUE(Shown(before) && Shown(during));

    other.SetIgnore(true);
    other.RemoveSpaceInvader(during);
    EXPECT_TRUE(Shown(during)) << "what is unregistered shows again";
    // Undoing and renewing the ignore hides again what is still registered. `during` was removed,
    // so it must stay visible through the whole cycle.
    other.SetIgnore(false);
    other.SetIgnore(true);
    EXPECT_TRUE(Shown(during)) << "and stays out of the ignore";

    PlayerSpaceInvader& own = PlayerPart<PlayerSpaceInvader>(Client(), Client());
    own.SetIgnore(true);
    EXPECT_TRUE(AvatarShown(own)) << "a device never hides its own player";
}

TEST_F(PlayerSpaceInvaderTest, AGameSuspendsEveryIgnoreOnTheHostsWordAndRestoresItAfter) {
    StartSession(1);
    PlayerSpaceInvader& onClient = PlayerPart<PlayerSpaceInvader>(Client(), Host());
    // This ignore is set once and never again in the test, so its return after the game shows that
    // it was remembered and not cleared.
    onClient.SetIgnore(true);

    // The host's players follow every game mode's start and end.
    EXPECT_TRUE(NetworkedGameMode::OnStartGame->HasHandlers() && NetworkedGameMode::OnEndGame->HasHandlers());
    PlayerSpaceInvader& onHost = PlayerPart<PlayerSpaceInvader>(Host(), Host());
    // Called on the host's copy of its own player; the run after it gives the call time to reach
    // the client's copy, where the ignore is checked.
    onHost.RpcSetGameIgnore(true);
    Run(0.5);
    EXPECT_FALSE(onClient.IsIgnored());
    EXPECT_TRUE(AvatarShown(onClient)) << "every participant is seen in a game";
    onHost.RpcSetGameIgnore(false);
    Run(0.5);
    EXPECT_TRUE(onClient.IsIgnored());
    EXPECT_FALSE(AvatarShown(onClient));

    // A client may not lift another device's ignore.
    PlayerPart<PlayerSpaceInvader>(Client(), Client()).RpcSetGameIgnore(true);
    // The same wait as for the host's call, so that a client's call would have had time to take
    // effect.
    Run(0.5);
    EXPECT_TRUE(onClient.IsIgnored());

    (void)Host().Shutdown();
    Run(1);
    // The events are static and outlast the session, so a player that goes away must have removed
    // its handlers from them.
    EXPECT_FALSE(NetworkedGameMode::OnStartGame->HasHandlers() || NetworkedGameMode::OnEndGame->HasHandlers());
}

/// Players with hands, and props that can be seen or hidden.
class HeldWhileIgnoredTest : public GrabTest {
protected:
    HeldWhileIgnoredTest() {
        engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {},
            "TestHandsDriver": { "m_left": "Left:NetworkHand", "m_right": "Right:NetworkHand" },
            "PlayerSpaceInvader": { "m_playerInvader": "Avatar" },
            "children": [{ "name": "Left", "from": "@test/mp/hand" }, { "name": "Right", "from": "@test/mp/hand" },
              { "name": "Avatar", "MeshRenderer": {}, "PersonalSpaceInvader": { "m_renderers": ["."] } }] })");
        // The prop's renderer is on its Shape child, so the invader names that child, and
        // PropShown looks there and not on the prop itself.
        engine::Content::Define("test/mp/prop", R"({ "name": "Prop", "NetworkObject": {}, "NetworkTransform": {},
            "Rigidbody": { "m_isKinematic": true }, "NetworkGrabbable": { "m_travelSpeed": 12 },
            "PersonalSpaceInvader": { "m_renderers": ["Shape"] },
            "children": [{ "name": "Shape", "SphereCollider": { "m_radius": 0.1 }, "MeshRenderer": {} }] })");
    }
    bool PropShown(engine::net::Runner& viewer, int prop) {
        return Prop(viewer, prop).Owner().Find("Shape")->GetComponent<Renderer>()->IsEnabled();
    }
    void Grab(int prop, bool left, int client = 0) {
        // The hand goes 0.1 m short of the prop along z, which is the radius of the prop's sphere.
        // The prop's position is taken from the host's copy.
        Input(Client(client), left).m_position = Prop(Host(), prop).Owner().Position() - Vec3(0, 0, 0.1f);
        Press(Client(client), prop, true, left);
        // Waits until all peers agree on the holder and the hand, as the ignoring peer can only
        // hide what it knows to be held. A failed assertion here leaves this helper but not the
        // test that called it.
        ASSERT_TRUE(RunUntilAllSee(prop, &Client(client), left));
    }
};

TEST_F(HeldWhileIgnoredTest, WhatAnIgnoredPlayerHoldsOrPicksUpIsHiddenUntilItIsLetGo) {
    StartGrabSession(1, 3);
    PlayerSpaceInvader& other = PlayerPart<PlayerSpaceInvader>(Host(), Client());
    Grab(0, true);
    Grab(1, false);
    other.SetIgnore(true);
    EXPECT_FALSE(PropShown(Host(), 0) || PropShown(Host(), 1)) << "a blade in each hand: both hide";
    // Nobody holds the third prop, so the ignore must not touch it.
    EXPECT_TRUE(PropShown(Host(), 2));

    // Only the right hand opens; the left one keeps prop 0, which stays hidden until the ignore is
    // undone.
    Release(Client(), false);
    ASSERT_TRUE(RunUntilAllSee(1, nullptr));
    EXPECT_TRUE(PropShown(Host(), 1)) << "what is let go of shows again";
    Grab(2, false);
    EXPECT_FALSE(PropShown(Host(), 2)) << "what the ignored player picks up hides";
    EXPECT_TRUE(PropShown(Client(), 2)) << "on this device only";

    other.SetIgnore(false);
    EXPECT_TRUE(PropShown(Host(), 0) && PropShown(Host(), 2));
    Release(Client(), false);
    ASSERT_TRUE(RunUntilAllSee(2, nullptr));
    // Prop 1 was hidden and shown again earlier in this test, so this also shows that no trace of
    // the first grab is left on it.
    Grab(1, false);
    EXPECT_TRUE(PropShown(Host(), 1)) << "grabs are not followed once the ignore is undone";
}

TEST_F(HeldWhileIgnoredTest, APeerThatNeitherHostsNorHoldsHidesWhatItsIgnoredPlayerPicksUpAndShowsWhatItLetsGo) {
    StartGrabSession(2, 2);
    // Three peers take part: the host, the client that grabs, and a second client that ignores it
    // and learns of the grab only over the network.
    PlayerSpaceInvader& other = PlayerPart<PlayerSpaceInvader>(Client(1), Client());
    other.SetIgnore(true);
    Grab(0, false);
    EXPECT_FALSE(PropShown(Client(1), 0)) << "the third peer hides the pick-up";
    EXPECT_TRUE(PropShown(Host(), 0) && PropShown(Client(), 0)) << "where nobody ignores the player it shows";

    Release(Client(), false);
    ASSERT_TRUE(RunUntilAllSee(0, nullptr));
    EXPECT_TRUE(PropShown(Client(1), 0)) << "what is let go of shows again";

    // The last argument makes the second client the one that grabs. Its ignore is still on, but it
    // concerns the other player's hands, not its own.
    Grab(1, false, 1);
    EXPECT_TRUE(PropShown(Client(1), 1)) << "the third peer's own pick-up shows";
}

}  // namespace
}  // namespace orvex
