/*
 * Checks what can forbid a grab besides distance: a locked item, an owner's exclusive right and
 * the other hand's veto. It also covers teleporting hands and the grab events. Each test places a
 * hand 0.1 m before a prop, presses through the input record, lets the session run, and reads the
 * state on the host or waits until all peers agree. Refusals are tested first where a later grab
 * must succeed, with a release in between so that the second press is a new one.
 */
#include <gtest/gtest.h>

#include "core/unlockables/unlockable_list.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/mesh_renderer.h"
#include "grab_fixture.h"
#include "multiplayer/players/player_data.h"

namespace orvex {
namespace {

using State = NetworkGrabbable::State;

/// Props that ask more of the hand that takes them: an unlocked item, and one that only its owner may take.
class GrabAuthorityTest : public GrabTest {
protected:
    /// This player object carries no networked player, so its host turns its own unlocks away.
    const engine::ExpectedErrors noNetworkPlayer{"did not find player something is wrong"};

    // The base constructor has already run, so the configuration and player defined here take the
    // place of its own. The configuration must name the locked and owned props too, or the host
    // could not spawn them.
    GrabAuthorityTest() {
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@test/mp/prop", "@test/mp/locked", "@test/mp/owned"] })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();
        // This item is left out of the unlocks made above, so each player starts without it.
        engine::Content::Define("test/mp/items",
                                R"({ "assets": { "golden": { "type": "Unlockable", "m_id": "golden_vase" } } })");
        engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {},
            "PlayerData": { "m_unlockablesToSync": ["@items/lists#bows"] },
            "TestHandsDriver": { "m_left": "Left:NetworkHand", "m_right": "Right:NetworkHand" },
            "children": [{ "name": "Left", "from": "@test/mp/hand" }, { "name": "Right", "from": "@test/mp/hand" }] })");
        // Takes over the plain prop and adds a hidden child to light up. Locked is red and
        // unlocked is green, so the colour alone tells which case was chosen.
        engine::Content::Define("test/mp/locked", R"({ "from": "@test/mp/prop",
            "NetworkGrabbable": { "m_unlockable": "@test/mp/items#golden", "m_highlightObject": "Glow",
              "m_unlockColor": [0, 1, 0, 1], "m_lockedColor": [1, 0, 0, 1] },
            "children": [{ "name": "Glow", "active": false, "MeshRenderer": {} }] })");
        engine::Content::Define("test/mp/owned", R"({ "from": "@test/mp/prop",
            "NetworkGrabbable": { "m_grabAuthority": "InputAuthorityOnly" } })");
    }

    // SpawnProp gives no player authority over the prop, so this spawns one with `owner` as its
    // input authority. The id joins `props`, which lets Press and the other helpers reach it by
    // index. The result is the host's copy.
    NetworkGrabbable& SpawnOwned(engine::net::Runner& owner) {
        const Ref<Object> source = engine::Content::Load<Object>("test/mp/owned");
        engine::net::NetworkObject* spawned = Host().Spawn(*source->GetComponent<engine::net::NetworkObject>(),
                                                           Vec3(0, 1, 3), Quat(1, 0, 0, 0), owner.LocalPlayer());
        props.push_back(spawned->Id());
        Run(0.3);
        return *spawned->GetComponent<NetworkGrabbable>();
    }
};

TEST_F(GrabAuthorityTest, ALockedItemStaysPutInTheLockedColourUntilThePlayerHasUnlockedIt) {
    // Must come before the session starts, because StartGrabSession spawns the first prop from
    // this name.
    propTemplate = "test/mp/locked";
    StartGrabSession(1);
    NetworkGrabbable& seen = Prop(Client());
    const Object& glow = *seen.Owner().FindDescendant("Glow");
    Input(Client()).m_position = Vec3(0, 1, 2.9f);
    Press(Client(), 0, true);
    Run(0.5);
    EXPECT_EQ(Prop(Host()).CurrentState(), State::Resting);
    // Read from the client's copy, as the highlight is for the player who tries the grab. The
    // template has the glow switched off, so the refused attempt must have turned it on.
    EXPECT_TRUE(glow.IsActiveSelf());
    EXPECT_EQ(glow.GetComponent<engine::MeshRenderer>()->OwnMaterial().MainColor(), Color(1, 0, 0, 1));
    Release(Client());
    Run(0.2);

    // Set on the host's copy of the client's player, and the run below gives it time to reach the
    // client. The stored value is false and the grab still has to succeed, so it is the presence
    // of the id that unlocks.
    PlayerObject(Host(), Client())
        .Owner()
        .GetComponent<PlayerData>()
        ->Unlocks.Set(PlayerData::ItemId("golden_vase"), false);
    Run(0.3);
    Press(Client(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client()));
}

TEST_F(GrabAuthorityTest, AnObjectOfItsOwnersOnlyIsTakenByTheOwnerAndKeepsItsAuthority) {
    // No plain props, so the owned one gets index 0.
    StartGrabSession(1, 0);
    NetworkGrabbable& owned = SpawnOwned(Client());
    Input(Host()).m_position = Vec3(0, 1, 2.9f);
    Press(Host(), 0, true);
    Run(0.5);
    EXPECT_EQ(owned.CurrentState(), State::Resting);
    // The host's hand must let go of its request, or it would still compete when the owner reaches
    // for the prop.
    Release(Host());

    Input(Client()).m_position = Vec3(0, 1, 2.9f);
    Press(Client(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client()));
    Release(Client());
    ASSERT_TRUE(RunUntilAllSee(0, nullptr));
    // Dropping the prop must not clear the authority, or its owner could not take it again.
    EXPECT_EQ(owned.InputAuthority(), Client().LocalPlayer());
}

TEST_F(GrabAuthorityTest, WhatTheOtherHandHoldsCanKeepThisHandFromGrabbing) {
    StartGrabSession(0, 2);
    NetworkGrabbable& held = Prop(Host(), 1);
    // As an open pad does: the empty other hand only points.
    held.OnOtherHandUpdate =
        NetworkGrabbable::HandDelegate(&listener, [](NetworkHand&, bool& interactionEnabled, Ref<HandPose>&,
                                                     Ref<HandPose>&, bool&, float&) { interactionEnabled = false; });
    // Props stand 2 m apart along x, so index 1 is at (2, 1, 3) and the left hand goes there. The
    // right hand later tries index 0 at the origin of that row.
    Input(Host(), true).m_position = Vec3(2, 1, 2.9f);
    Press(Host(), 1, true, true);
    ASSERT_TRUE(RunUntilAllSee(1, &Host(), true));

    NetworkHand& right = Hand(Host(), Host());
    // The right hand holds nothing, yet it doesn't count as free, because the prop in the left
    // hand has switched its interaction off.
    EXPECT_FALSE(right.IsFree());
    Input(Host()).m_position = Vec3(0, 1, 2.9f);
    Press(Host(), 0, true);
    Run(0.5);
    EXPECT_EQ(Prop(Host(), 0).CurrentState(), State::Resting);

    // Once the left hand is empty, no held prop has a say over the right one, so it becomes free
    // again.
    Release(Host(), true);
    Release(Host());
    Run(0.3);
    EXPECT_TRUE(right.IsFree());
}

TEST_F(GrabAuthorityTest, ATeleportMakesTheHandJumpAndAGrabAnnouncesItselfToAll) {
    StartGrabSession(0);
    int grabs = 0, releases = 0;
    NetworkGrabbable::OnTickGrabAny->Subscribe(&listener, [&grabs](NetworkGrabbable&, NetworkHand&) { ++grabs; });
    NetworkGrabbable::OnTickReleaseAny->Subscribe(&listener, [&releases](NetworkGrabbable&) { ++releases; });
    NetworkHand& hand = Hand(Host(), Host());
    // Taken as a baseline, since the hand may have been teleported before, for instance while it
    // was set up.
    const int teleports = hand.NetworkTransform()->TeleportCount;
    // The flag and the new position have to go out in the same record for the move to count as a
    // jump.
    inputs[0]->input.SetState(InputState::Teleport, true);
    Input(Host()).m_position = Vec3(0, 1, 2.9f);
    // One tick at the configured rate of 30, after which the flag is lowered again.
    Run(1.0 / 30);
    inputs[0]->input.SetState(InputState::Teleport, false);
    Run(0.2);
    EXPECT_GT(hand.NetworkTransform()->TeleportCount, teleports);
    EXPECT_EQ(hand.Owner().Position(), Vec3(0, 1, 2.9f));

    Press(Host(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Host()));
    Release(Host());
    ASSERT_TRUE(RunUntilAllSee(0, nullptr));
    Run(0.1);
    // The prop was held over several ticks, so exactly one shows that the event marks the change
    // and does not repeat while holding.
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(releases, 1);
}

}  // namespace
}  // namespace orvex
