/*
 * Checks how a player's head, torso, socket and finger curls react to input, mostly in a session
 * of one host and one client built on a small player template. PlayerPart takes the viewing peer
 * first and the owning player second, so one player can be examined through either peer's copy.
 * Pose tests call ApplyInput directly on the host's copy, while the rendering and socket tests let
 * the session run. The finger test needs no session.
 */
#include "multiplayer/players/network_head.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "multiplayer/players/input_data.h"
#include "multiplayer/players/network_socket.h"
#include "multiplayer/players/synced_hand_skeleton.h"
#include "player_session.h"

namespace orvex {
namespace {

using engine::net::NetworkTransform;

class NetworkHeadTest : public PlayerSessionTest {
protected:
    NetworkHeadTest() {
        // Defined in the constructor, so the template is in place before a test body calls
        // StartSession. The expected poses below come from its numbers.
        engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {}, "NetworkTransform": {},
            "NetworkHead": { "m_headVisual": "Visual", "m_body": "Torso" },
            "children": [
              { "name": "Socket", "position": [0, 0.3, 0.1], "rotation": [0, 90, 0], "NetworkSocket": {} },
              { "name": "Visual" },
              { "name": "Torso", "Body": { "m_meshRenderer": "Torso/Mesh", "m_positionOffsetFromHead": [0, -0.2, 0] },
                "children": [{ "name": "Mesh" }] }
            ] })");
    }
};

TEST_F(NetworkHeadTest, TheHeadTakesTheSentPoseAndTheTorsoFollowsAboutTheVertical) {
    StartSession(1);
    NetworkHead& head = PlayerPart<NetworkHead>(Host(), Client());
    int forwardTicks = 0;
    head.OnTickForward.Subscribe(&listener, [&] { ++forwardTicks; });

    InputData input;
    input.m_headPosition = Vec3(1, 1.7f, 2);
    input.m_headRotation = FromEuler(30, 90, 10);
    head.ApplyInput(input);
    EXPECT_EQ(forwardTicks, 1);
    EXPECT_EQ(head.Owner().Position(), Vec3(1, 1.7f, 2));

    const Object& torso = *head.Owner().FindDescendant("Torso");
    // The 0.1605 runs down the head's own tilted up axis, while the template's 0.2 runs straight
    // down the world's vertical. Being purely vertical, that second offset is the same at any yaw.
    const Vec3 neck = Vec3(1, 1.7f, 2) - head.Owner().Up() * 0.1605f + Vec3(0, -0.2f, 0);
    EXPECT_LT(Distance(torso.Position(), neck), 1e-5f);
    // Of the head's 30, 90 and 10 degrees, the torso keeps only the 90 of yaw.
    EXPECT_NEAR(ToEuler(torso.Rotation()).y, 90, 1e-3);
    EXPECT_NEAR(ToEuler(torso.Rotation()).x, 0, 1e-3);
    EXPECT_NEAR(ToEuler(torso.Rotation()).z, 0, 1e-3);
}

TEST_F(NetworkHeadTest, AJumpWithoutALengthOfRotationStandsUpright) {
    StartSession(1);
    NetworkHead& head = PlayerPart<NetworkHead>(Host(), Client());
    // Jumps are counted from here, since the session's start may already have raised the count.
    const int teleports = head.NetworkTransform()->TeleportCount;
    for (InputState jump : {InputState::Teleport, InputState::SnapTurn}) {
        InputData input;
        input.SetState(jump, true);
        input.m_headPosition = Vec3(0, 1.5f, 3);
        // All four components are zero, so this cannot be normalised into a rotation; the head
        // must fall back to identity and still take the position.
        input.m_headRotation = Quat(0, 0, 0, 0);
        head.ApplyInput(input);
        EXPECT_EQ(head.Owner().Rotation(), Quat());
        EXPECT_EQ(head.Owner().Position(), Vec3(0, 1.5f, 3));
    }
    EXPECT_EQ(head.NetworkTransform()->TeleportCount, teleports + 2);
}

TEST_F(NetworkHeadTest, EachPeerShowsTheHeadAndTorsoOfOthersAndRendersThemFromItsSide) {
    StartSession(1);
    NetworkHead& own = PlayerPart<NetworkHead>(Client(), Client());
    NetworkHead& other = PlayerPart<NetworkHead>(Client(), Host());
    own.SetLocal(true);
    own.Owner().FindDescendant("Torso")->GetComponent<Body>()->SetLocal(true);
    // Head and body are each told that they are local, and both Visual and Mesh must then be
    // hidden.
    EXPECT_FALSE(own.Owner().FindDescendant("Visual")->IsActiveSelf());
    EXPECT_FALSE(own.Owner().FindDescendant("Mesh")->IsActiveSelf());
    EXPECT_TRUE(other.Owner().FindDescendant("Visual")->IsActiveSelf());

    int ownRenders = 0, ownProxyRenders = 0, otherProxyRenders = 0, otherRenders = 0;
    own.OnRender.Subscribe(&listener, [&] { ++ownRenders; });
    own.OnProxieRender.Subscribe(&listener, [&] { ++ownProxyRenders; });
    other.OnRender.Subscribe(&listener, [&] { ++otherRenders; });
    other.OnProxieRender.Subscribe(&listener, [&] { ++otherProxyRenders; });
    Run(0.5);
    // Frame counts vary, so only zero or more than zero matters: each head raises exactly one of
    // the two events.
    EXPECT_GT(ownRenders, 0);
    EXPECT_EQ(ownProxyRenders, 0);
    EXPECT_GT(otherProxyRenders, 0);
    EXPECT_EQ(otherRenders, 0);
    EXPECT_EQ(own.NetworkTransform()->Source(), NetworkTransform::InterpolationSource::Predicted);
    EXPECT_EQ(other.NetworkTransform()->Source(), NetworkTransform::InterpolationSource::Auto);
}

TEST_F(NetworkHeadTest, ASocketKeepsWhatItHoldsOnItsPose) {
    StartSession(1);
    NetworkSocket& socket = PlayerPart<NetworkSocket>(Host(), Client());
    engine::net::NetworkObject& held = PlayerObject(Host(), Host());
    socket.CurrentObject = held.Id();
    Run(0.2);
    // These are the Socket child's local position and yaw from the template, which equal its world
    // pose only while the client's player stands unturned at the origin.
    EXPECT_LT(Distance(held.Owner().Position(), Vec3(0, 0.3f, 0.1f)), 1e-4f);
    EXPECT_NEAR(ToEuler(held.Owner().Rotation()).y, 90, 1e-3);
}

TEST(SyncedHandSkeletonTest, FingersFollowTheCurlsThatArrived) {
    SyncedHandSkeleton skeleton;
    FingerCurls curls;
    // Reading succeeds even before any curls have arrived, and gives zero.
    ASSERT_TRUE(skeleton.GetFingerCurls(curls));
    EXPECT_EQ(curls.m_indexCurl, 0);
    // The five values differ, so a mixed-up finger would show: index is the second, pinky the
    // last.
    skeleton.UpdateFingerCurls({0.1f, 0.9f, 0.5f, 0.4f, 0.3f});
    ASSERT_TRUE(skeleton.GetFingerCurls(curls));
    EXPECT_EQ(curls.m_indexCurl, 0.9f);
    EXPECT_EQ(curls.m_pinkyCurl, 0.3f);
}

}  // namespace
}  // namespace orvex
