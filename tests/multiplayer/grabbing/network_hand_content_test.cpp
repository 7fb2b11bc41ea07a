/*
 * Runs the grabbing session with the game's own hand and vase templates, and checks what plain
 * test objects cannot show: hand sides, layers, highlights, poses, finger curls and controller
 * input. The fixture's constructor defines the content first, and each session then builds players
 * and props from it. Input is written straight into the records in some tests and comes from a
 * simulated headset in the last two, where the hand's controller has to be enabled and attached to
 * the input source before buttons count.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layer_mask.h"
#include "grab_fixture.h"
#include "multiplayer/players/synced_hand_skeleton.h"
#include "player/hands/hand_pose.h"

namespace orvex {
namespace {

/// The game's own hand and prop templates, in a session.
class NetworkHandContentTest : public GrabTest {
protected:
    // Has to run before a session starts, because the session reads this configuration and these
    // templates. The driver finds its hands by the child names Left and Right, so those names must
    // match the children's entries.
    NetworkHandContentTest() {
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@templates/multiplayer/props/vase"] })");
        engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {},
            "TestHandsDriver": { "m_left": "Left:NetworkHand", "m_right": "Right:NetworkHand" },
            "children": [{ "from": "@templates/multiplayer/hands/left_network_hand", "name": "Left" },
                         { "from": "@templates/multiplayer/hands/network_hand", "name": "Right" }] })");
        // Makes the fixture spawn the vase as its prop, so Prop() in these tests returns a vase.
        propTemplate = "templates/multiplayer/props/vase";
    }
};

TEST_F(NetworkHandContentTest, TheHandsKnowTheirSidesAndEachOther) {
    StartGrabSession(1);
    NetworkHand& left = Hand(Client(), Client(), true);
    NetworkHand& right = Hand(Client(), Client());
    EXPECT_EQ(left.Side(), HandSide::Left);
    EXPECT_EQ(right.Side(), HandSide::Right);
    EXPECT_EQ(left.OtherHand().Get(), &right);
    EXPECT_EQ(right.OtherNetworkHand().Get(), &left);
    ASSERT_TRUE(left.Skeleton());
    EXPECT_TRUE(left.UIToucher());
    EXPECT_TRUE(left.PadFollowTransform());

    // Another player's hands render on the default layer.
    NetworkHand& other = Hand(Client(), Host());
    // Tells this copy that it belongs to somebody else. Both a finger bone and the bracelet are
    // checked, so the layer has to reach the whole hierarchy below the hand, while the player's
    // own hand keeps its layer.
    other.SetLocal(false);
    EXPECT_EQ(other.Owner().FindDescendant("index_2")->Layer(), 0);
    EXPECT_EQ(other.Owner().FindDescendant("Bracelet")->Layer(), 0);
    EXPECT_NE(right.Owner().FindDescendant("index_2")->Layer(), 0);
}

TEST_F(NetworkHandContentTest, TheVaseIsHighlightedForItsPointerAndHeldAtItsGripInAMirroredHand) {
    StartGrabSession(1);
    NetworkGrabbable& vase = Prop(Client());
    // Only the host's physics moves a vase that nobody holds.
    EXPECT_TRUE(vase.Rigidbody()->IsKinematic());
    EXPECT_FALSE(Prop(Host()).Rigidbody()->IsKinematic());
    const Object& highlight = *vase.Owner().FindDescendant("Highlight");
    HandInputData& input = Input(Client(), true);
    input.m_position = vase.Owner().Position() + Vec3(0, 0.2f, -0.05f);
    // The highlight follows the selection sent in the record, so the test names the vase itself
    // instead of relying on the aim.
    input.m_selection = vase.Id();
    Run(0.3);
    EXPECT_TRUE(highlight.IsActiveSelf());
    // The highlight belongs to the pointing player's device alone; the host's copy of the same
    // vase stays plain.
    EXPECT_FALSE(Prop(Host()).Owner().FindDescendant("Highlight")->IsActiveSelf());

    Press(Client(), 0, true, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client(), true));
    Run(0.3);
    EXPECT_FALSE(highlight.IsActiveSelf());
    // The grip lies 0.25 below the fist and, in a left hand, 0.025 to its right.
    const NetworkHand& hand = Hand(Host(), Client(), true);
    // The test does not turn the hand, so the grip's offset can be added along the world axes.
    const Vec3 grip = hand.Owner().Position() + Vec3(0.025f, -0.25f, 0);
    EXPECT_LT(Distance(Prop(Host()).Owner().Position(), grip), 2e-3f);
    // The held vase shows its grip pose on the holder, and leaves the hand unable to point.
    const Ref<HandSkeleton> skeleton = Hand(Client(), Client(), true).Skeleton();
    ASSERT_TRUE(skeleton->RelaxedPose);
    EXPECT_EQ(skeleton->RelaxedPose->m_id, "grip");
    EXPECT_FALSE(Hand(Client(), Client(), true).PullingAndGrabbingEnabled());
}

TEST_F(NetworkHandContentTest, OthersSeeTheSentHandPosesAndAnUnlistedOneResetsThem) {
    // The records send poses as positions in this list: 0 is relaxed, 1 is fist and 2 is grip. It
    // is spawned before the session so that the peers can look them up.
    Spawn(R"({ "name": "Poses", "HandPosesHolder": {
        "m_handPoses": ["@player/poses#relaxed", "@player/poses#fist", "@player/poses#grip"] } })");
    StartGrabSession(1, 0);
    const Ref<HandSkeleton> seen = Hand(Client(), Host()).Skeleton();
    HandInputData& input = Input(Host());
    input.m_relaxedPose = 2;
    input.m_clenchedPose = 1;
    Run(0.5);
    ASSERT_TRUE(seen->RelaxedPose && seen->ClenchedPose);
    EXPECT_EQ(seen->RelaxedPose->m_id, "grip");
    EXPECT_EQ(seen->ClenchedPose->m_id, "fist");
    // The list has three entries, so 99 names none of them and the hand falls back to the relaxed
    // pose instead of keeping the grip.
    input.m_relaxedPose = 99;
    Run(0.5);
    ASSERT_TRUE(seen->RelaxedPose);
    EXPECT_EQ(seen->RelaxedPose->m_id, "relaxed");
}

TEST_F(NetworkHandContentTest, AFingerThatTremblesInPlaceLeavesItsWordAloneAndOthersStillSeeItCurl) {
    StartGrabSession(1, 0);
    const NetworkHand& hosts = Hand(Host(), Host());
    FingerCurls& sent = Input(Host()).m_fingerCurls;
    // Reads the curls from the client's copy of the host's hand, that is, after they have crossed
    // the network.
    const auto seen = [&] {
        FingerCurls curls;
        Hand(Client(), Host()).SyncedSkeleton()->GetFingerCurls(curls);
        return curls;
    };
    sent.m_indexCurl = 0.5F;
    Run(0.3);
    const float kept = hosts.FingerCurls.Get().curls.m_indexCurl;
    EXPECT_EQ(kept, 0.5F);
    for (int tick = 0; tick < 30; ++tick) {
        // Both values are within half a 64th of 0.5, so the written curl must not change in any
        // tick.
        sent.m_indexCurl = tick % 2 == 0 ? 0.504F : 0.497F;  // A trigger's tremble.
        Run(1.0 / 30);
        EXPECT_EQ(hosts.FingerCurls.Get().curls.m_indexCurl, kept) << "tick " << tick;
    }
    struct Case {
        float sent, seen;
    };
    // The expected curls are the nearest 64ths: 0.8 and 0.802 are 51.2 and 51.3 of them, and both
    // give 51/64 = 0.796875. 0.995 is 63.7 of them and gives a full 1, so a finger can close
    // completely, and 0 stays exactly 0.
    for (const Case each : {Case{0.8F, 0.796875F}, Case{0.802F, 0.796875F}, Case{1, 1}, Case{0.995F, 1}, Case{0, 0}}) {
        sent.m_indexCurl = each.sent;
        Run(0.3);
        EXPECT_EQ(seen().m_indexCurl, each.seen) << "sent " << each.sent;
    }
}

TEST_F(NetworkHandContentTest, TheRigHandBesideANetworkedOneGrabsNothingItself) {
    Object& object = Spawn(R"({ "name": "Hand", "ControllerInput": { "enabled": false },
        "NetworkHand": {}, "SyncedHand": { "m_controller": ".", "m_skeleton": "Model" },
        "children": [{ "name": "Model", "HandSkeleton": {} }] })");
    SyncedHand& hand = *object.GetComponent<SyncedHand>();
    // The rig hand finds its networked partner on the same object, and from then on leaves
    // grabbing to it. A release asked of it returns false, where the networked hand throws.
    EXPECT_EQ(hand.NetworkHand().Get(), object.GetComponent<NetworkHand>().Get());
    EXPECT_FALSE(hand.PullingAndGrabbingEnabled());
    EXPECT_FALSE(hand.ReleaseCurrentlyGrabbedObject(true));
}

TEST_F(NetworkHandContentTest, TheOwnersControllerFillsTheHandsPartOfEachRecord) {
    StartGrabSession(0, 0);
    NetworkHand& hand = Hand(Host(), Host());
    hand.Controller()->SetEnabled(true);
    // Links the input source to this hand, so the right hand's part of each record is filled from
    // its controller.
    inputs[0]->m_right = &hand;
    headset->Press(ControllerSide::Right, ControllerButton::Grip);
    Run(0.2);
    EXPECT_TRUE(hand.NetworkInteractOrHold());
    // The grip button alone counts as Hold, so the combined query is true while Interact stays
    // false.
    EXPECT_FALSE(hand.NetworkInteract());
    EXPECT_FALSE(inputs[0]->input.m_rightHandInput.m_selection);
    headset->Release(ControllerSide::Right, ControllerButton::Grip);
    Run(0.2);
    EXPECT_FALSE(hand.NetworkInteractOrHold());

    // A short press of the settings button reaches one record, however many polls follow.
    std::set<engine::net::Tick> ticksUp;
    headset->Press(ControllerSide::Right, ControllerButton::UpperFace);
    // The press lasts one frame, half a tick, so it could begin and end between two records. It
    // must be kept until a record has carried it.
    Run(1.0 / 60);
    headset->Release(ControllerSide::Right, ControllerButton::UpperFace);
    for (int frame = 0; frame < 30; ++frame) {
        Run(1.0 / 60);
        if (hand.NetworkSettingsUp()) ticksUp.insert(Host().CurrentTick());
    }
    EXPECT_EQ(ticksUp.size(), 1U);
}

TEST_F(NetworkHandContentTest, OnTheHoldersDeviceAHeldObjectFollowsTheControllerEveryFrame) {
    StartGrabSession(0);
    NetworkHand& hand = Hand(Host(), Host());
    ControllerInputBase& controller = *hand.Controller();
    controller.SetEnabled(true);
    controller.m_enableTracking = true;
    controller.AutoUpdatePosition = controller.AutoUpdateRotation = false;
    // Held still where it stands, within touch of the hand.
    NetworkGrabbable& vase = Prop(Host());
    // Without this the vase would fall away from the hand before the trigger is pressed.
    vase.Rigidbody()->SetKinematic(true);
    ControllerState& device = headset->Controller(ControllerSide::Right);
    // The hand is placed 0.25 above the vase because the grip lies that far below the fist.
    device.pose = {vase.Owner().Position() + Vec3(0, 0.25f, 0), Quat(1, 0, 0, 0)};
    inputs[0]->m_right = &hand;
    Run(0.2);
    headset->Press(ControllerSide::Right, ControllerButton::Trigger);
    ASSERT_TRUE(RunUntilAllSee(0, &Host()));

    float worst = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // The hand moves about 0.0167 m each frame, but only every second frame has a tick. A vase
        // placed by ticks alone would trail by that much, over sixteen times the bound below.
        device.pose.position += Vec3(1.0f / 60, 0, 0);
        Run(1.0 / 60);
        Vec3 grip;
        Quat rotation;
        hand.GetPositionRotation(vase, grip, rotation);
        // Keeps the largest gap, so a single lagging frame is enough to fail the test.
        worst = std::max(worst, Distance(vase.Owner().Position(), grip));
    }
    EXPECT_LT(worst, 1e-3f);
}

}  // namespace
}  // namespace orvex
