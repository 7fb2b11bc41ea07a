/*
 * Runs whole sessions of a host and clients to check that a pad opens, closes, flies home and
 * rests alike on every peer. The host changes the state, by giving the pad to a hand or taking it
 * away, and the tests then run frames until the peer in question shows the result. Each check
 * names two runners, the peer that looks and the player who owns the pad, because every peer has
 * its own copy of each player's objects. The owner's copy has a local controller, with input and
 * timing, and the other copies a remote one.
 */
#include "multiplayer/pad/network_pad.h"

#include "core/unlockables/unlockable_list.h"
#include "engine/animation/animator/animator.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/render/components/renderer.h"
#include "multiplayer/comfort/player_space_invader.h"
#include "multiplayer/grabbing/grab_fixture.h"
#include "multiplayer/pad/synced_pad_controller_local.h"
#include "multiplayer/pad/synced_pad_controller_remote.h"
#include "multiplayer/pad/synced_pad_hologram.h"
#include "multiplayer/players/player_data.h"
#include "ui/pad/device/pad_input.h"

namespace orvex {
namespace {

using engine::net::NetworkTransform;
using engine::net::Runner;

/// Players with two hands and a pad each, whose models are small stand-ins for the authored ones.
class NetworkPadTest : public GrabTest {
protected:
    /// This player object carries no networked player, so its host turns its own unlocks away.
    const engine::ExpectedErrors noNetworkPlayer{"did not find player something is wrong"};

    // Content must be defined before a test starts its session, since the players spawned there
    // are made from these templates.
    NetworkPadTest() {
        // The owner's controller. Its Body has the animator whose LeftHand value the tests read,
        // and BackPlane lies 0.05 from HitPlane so that the input has a depth to measure.
        engine::Content::Define("test/mp/pad_local", R"({ "name": "LocalPad",
            "PadInput": { "m_hitPlanePosition": "HitPlane", "m_backPlanePosition": "BackPlane" },
            "SyncedPadControllerLocal": { "m_model": "Body", "m_animator": "Body", "m_hologram": "Hologram",
                "m_detectionTrigger": "Detection", "m_padCanvasTransform": "Screen" },
            "children": [
                { "name": "Body", "Animator": { "m_controller": "@animations/pad#networked_side" } },
                { "name": "Hologram" },
                { "name": "Screen", "children": [
                    { "name": "HitPlane" }, { "name": "BackPlane", "position": [0, 0, 0.05] },
                    { "name": "Detection", "PadInputDetectionTrigger": {} } ] }
            ] })");
        // The controller that other peers see, without any PadInput. Puff starts inactive, so
        // finding it active later proves that the landing was played, and Body has a renderer for
        // the test of ignored players to look at.
        engine::Content::Define("test/mp/pad_remote", R"({ "name": "RemotePad",
            "SyncedPadControllerRemote": { "m_model": "Body", "m_animator": "Body", "m_puffEffect": "Puff" },
            "PersonalSpaceInvader": { "m_renderers": ["Body"] },
            "children": [
                { "name": "Body", "MeshRenderer": {}, "Animator": { "m_controller": "@animations/pad#networked_body" } },
                { "name": "Puff", "active": false }
            ] })");
        // A right hand by default; the player's Left child overrides only the side. Tracking is
        // off because the tests feed the hand poses themselves.
        engine::Content::Define("test/mp/sided_hand", R"({ "from": "@test/mp/hand",
            "ControllerInput": { "enabled": false, "m_handSide": "Right", "m_enableTracking": false } })");
        // The wrists stand 0.3 to either side, which gives the hologram two distinct parents to
        // choose from. The pad and its anchor come from the real templates, with only the two
        // controller templates replaced.
        engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {}, "PlayerSpaceInvader": {},
            "PlayerData": { "m_unlockablesToSync": ["@items/lists#blades", "@items/lists#bows"] },
            "TestHandsDriver": { "m_left": "Left:NetworkHand", "m_right": "Right:NetworkHand" },
            "children": [
                { "name": "Left", "from": "@test/mp/sided_hand", "ControllerInput": { "m_handSide": "Left" },
                  "children": [{ "name": "LeftWrist", "position": [-0.3, 1, 0] }] },
                { "name": "Right", "from": "@test/mp/sided_hand",
                  "children": [{ "name": "RightWrist", "position": [0.3, 1, 0] }] },
                { "name": "PadAnchor", "from": "@templates/multiplayer/pad/pad_anchor",
                  "SyncedPadHologram": { "m_playerData": "Player:PlayerData", "m_leftSideParent": "Left/LeftWrist",
                                         "m_rightSideParent": "Right/RightWrist" } },
                { "name": "Pad", "from": "@templates/multiplayer/pad/network_pad",
                  "NetworkPad": { "m_padAnchor": "PadAnchor", "m_localTemplate": "@test/mp/pad_local",
                                  "m_remoteTemplate": "@test/mp/pad_remote" } }
            ] })");
        engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();  // The player's data sends what is.
    }

    // The first runner is the peer that looks, the second the one whose player it is. Swapping
    // them gives another player's pad, not another view of the same one.
    NetworkPad& Pad(Runner& viewer, Runner& owner) { return PlayerPart<NetworkPad>(viewer, owner); }
    /// On the host: the hand of `owner`'s player takes its pad, as the settings button does.
    void Open(Runner& owner, bool left = false) {
        // Only the host's copy of the hand is told. The other peers learn of it over the network,
        // so callers wait with RunUntil before they look.
        Hand(Host(), owner, left).SetGrabbable(*Pad(Host(), owner).NetworkGrabbable());
    }
    void Close(Runner& owner) {
        NetworkPad& pad = Pad(Host(), owner);
        // The hand is taken from the pad itself, so the pad must be held when this is called, in
        // whichever hand it is.
        pad.CurrentHand()->UnsetGrabbable(*pad.NetworkGrabbable());
    }
    /// Runs a frame at a time until `done`, at most `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds = 2) {
        // Tests `done` before each frame, so a condition that already holds costs no time; the
        // default of 2 s allows 120 frames. The final call counts what the last frame brought.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) Run(1.0 / 60);
        return done();
    }
    static bool ModelShown(const NetworkPad& pad) { return pad.Controller()->Model()->IsActiveSelf(); }
};

TEST_F(NetworkPadTest, OpensInTheHandOnEveryPeerAndPointsTheOtherHand) {
    StartGrabSession(2, 0);
    Runner& owner = Client(0);
    // Waits for the pad to be put away after its spawn, so that the opening seen later is the one
    // that this test causes.
    ASSERT_TRUE(RunUntil([&] { return !Pad(owner, owner).Controller()->Model()->IsActiveSelf(); }));
    EXPECT_NE(dynamic_cast<SyncedPadControllerLocal*>(Pad(owner, owner).Controller().Get()), nullptr);
    EXPECT_NE(dynamic_cast<SyncedPadControllerRemote*>(Pad(Client(1), owner).Controller().Get()), nullptr);

    Open(owner);
    ASSERT_TRUE(RunUntil([&] {
        return std::ranges::all_of(runners, [&](Runner* viewer) {
            // Asks for both the networked flag and the peer's own answer, so that the checks below
            // do not fall between the two.
            return Pad(*viewer, owner).IsOpened.Get() && Pad(*viewer, owner).IsOpen();
        });
    }));
    for (Runner* viewer : runners) {
        const NetworkPad& pad = Pad(*viewer, owner);
        EXPECT_TRUE(pad.IsOpen());
        EXPECT_TRUE(ModelShown(pad)) << "every peer shows it open";
        // Compares with the viewer's own copy of the hand: a peer must resolve the holder among
        // its own objects.
        EXPECT_EQ(pad.CurrentHand().Get(), &Hand(*viewer, owner));
        EXPECT_EQ(pad.Controller()->Model()->GetComponent<Animator>()->GetFloat("LeftHand"), 0) << "a right hand";
    }
    Run(0.2);
    EXPECT_FALSE(Hand(owner, owner, true).InteractionEnabled.Get()) << "the other hand points";
    EXPECT_FALSE(Hand(Host(), owner, true).InteractionEnabled.Get());

    Close(owner);
    // Waits on the owner's peer, because that is where the pointing hand's defaults are checked
    // next.
    ASSERT_TRUE(RunUntil([&] { return !Pad(owner, owner).IsOpen(); }));
    Run(0.2);
    EXPECT_TRUE(Hand(owner, owner, true).InteractionEnabled.Get()) << "its defaults come back";

    Open(owner, true);
    ASSERT_TRUE(RunUntil([&] { return Pad(owner, owner).IsOpen(); }));
    // The animator's LeftHand is 0 for the right hand, as above, and 1 for the left, so a second
    // opening must set it anew.
    EXPECT_EQ(Pad(owner, owner).Controller()->Model()->GetComponent<Animator>()->GetFloat("LeftHand"), 1);
}

TEST_F(NetworkPadTest, FliesBackToItsAnchorEasedInAndLandsWithAPuff) {
    StartGrabSession(1, 0);
    // The host owns this pad, so the pose is read on the peer that writes it, and no network delay
    // blurs the timing of the flight.
    Runner& owner = Host();
    Open(owner);
    ASSERT_TRUE(RunUntil([&] { return Pad(owner, owner).IsOpen(); }));
    Run(0.3);
    NetworkPad& pad = Pad(owner, owner);
    // Both ends of the flight are noted while the pad is still held. The hands do not move in this
    // test, so the anchor stays valid as the goal.
    const Vec3 held = pad.Owner().Position();
    const Vec3 anchor = PlayerPart<SyncedPadHologram>(owner, owner).Owner().Position();
    // Without a real distance between the two, the check of the position halfway would pass for a
    // pad that jumps.
    ASSERT_GT(Distance(held, anchor), 0.1f);

    Close(owner);
    ASSERT_TRUE(RunUntil([&] { return pad.IsClosing(); }));
    // The frame of the release has moved it once; seventeen more leave 0.3 s of the 0.6, and ease-in puts it a quarter
    // of the way home.
    Run(17.0 / 60);
    // Eighteen frames are 0.3 s, half of the flight, and the square of 0.5 is 0.25. A linear
    // flight would be at 0.5 and fail.
    EXPECT_LT(Distance(pad.Owner().Position(), Lerp(held, anchor, 0.25f)), 1e-3f);
    EXPECT_TRUE(ModelShown(pad)) << "still in flight";

    NetworkPad& seen = Pad(Client(0), owner);
    Run(1, 1);  // A frame longer than the rest of the flight ends it.
    EXPECT_FALSE(pad.IsClosing());
    EXPECT_LT(Distance(pad.Owner().Position(), anchor), 1e-5f);
    EXPECT_FALSE(ModelShown(pad));
    EXPECT_TRUE(pad.Controller()->Owner().Find("Hologram")->IsActiveSelf());
    // The client learns of the landing later than the host, so it gets its own wait before its
    // puff is checked.
    ASSERT_TRUE(RunUntil([&] { return !seen.IsClosing() && !ModelShown(seen); }));
    EXPECT_TRUE(seen.Controller()->Owner().Find("Puff")->IsActiveSelf()) << "the others see it land";
}

TEST_F(NetworkPadTest, AClosedPadOnAMovingWristWritesNoPoseAndRestsOnTheWristThatEachPeerShows) {
    StartGrabSession(2, 0);
    Runner& owner = Client(0);
    // The host's copy of the pad's networked pose. It is a reference, so each read below sees the
    // current tick.
    const NetworkTransform& state = *Pad(Host(), owner).Owner().GetComponent<NetworkTransform>();
    const NetworkTransform& leftHand = *Hand(Host(), owner, true).Owner().GetComponent<NetworkTransform>();
    // Runs `seconds` with the owner's hands circling, counting the ticks in which the host changed the pad's pose.
    double clockSeconds = 0;
    const auto move = [&](double seconds) {
        int poseChanges = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            // The clock lives outside the lambda, so each call carries the circle on from where
            // the last one ended and the hands never jump between calls.
            clockSeconds += 1.0 / 60;
            const auto angle = static_cast<float>(clockSeconds);
            // A circle of radius 0.5 at one radian a second. Two seconds take the hands 0.84 away
            // in a straight line, well over the 0.3 asked for below.
            const Vec3 at(0.5f * std::sin(angle), 1.2f, 0.5f * std::cos(angle));
            const Quat turn = glm::angleAxis(angle, Vec3(0, 1, 0));
            for (bool left : {true, false}) {
                Input(owner, left).m_position = at + Vec3(left ? -0.2f : 0.2f, 0, 0);
                Input(owner, left).m_rotation = turn;
            }
            // Copies, not references: they must keep the values from before the frame for the
            // comparison after it.
            const Vec3 position = state.Position;
            const Quat rotation = state.Rotation;
            Run(1.0 / 60);
            // Adds one for a frame in which the position, the rotation or both changed, so the
            // result counts frames and not writes.
            poseChanges += state.Position.Get() != position || state.Rotation.Get() != rotation;
        }
        return poseChanges;
    };
    // True if the viewer's pad has an implied pose and both the pad and its model lie on the
    // anchor. The anchor is the viewer's own copy, since peers may show the same wrist at slightly
    // different places.
    const auto onItsAnchor = [&](Runner& viewer) {
        const NetworkPad& pad = Pad(viewer, owner);
        const Object& anchor = PlayerPart<SyncedPadHologram>(viewer, owner).Owner();
        return pad.Owner().GetComponent<NetworkTransform>()->PoseImplied() &&
               Distance(pad.Owner().Position(), anchor.Position()) < 1e-5f &&
               Angle(pad.Owner().Rotation(), anchor.Rotation()) < 0.01f &&
               Distance(pad.Controller()->Model()->Position(), anchor.Position()) < 1e-5f;
    };
    // Client(1) is neither the host nor the owner, so movement seen there has gone the whole way
    // through the network.
    const Vec3 wristBefore = PlayerPart<SyncedPadHologram>(Client(1), owner).Owner().Position();
    const Vec3 handBefore = leftHand.Position;

    EXPECT_EQ(move(2), 0) << "closed, its pose goes nowhere";
    EXPECT_GT(Distance(leftHand.Position.Get(), handBefore), 0.3f) << "while the wrist moves";
    EXPECT_GT(Distance(PlayerPart<SyncedPadHologram>(Client(1), owner).Owner().Position(), wristBefore), 0.3f);
    for (Runner* viewer : runners) EXPECT_TRUE(onItsAnchor(*viewer)) << "on every peer's wrist";

    // Opened, it is in the hand on every peer; let go, it flies home and is still again.
    Open(owner);
    // A shown model is not enough, as the pad could still lie on the wrist; it must also have left
    // its anchor on the peer that is told last.
    ASSERT_TRUE(RunUntil([&] { return ModelShown(Pad(Client(1), owner)) && !onItsAnchor(Client(1)); }));
    move(0.5);
    for (Runner* viewer : runners) {
        const NetworkPad& pad = Pad(*viewer, owner);
        Vec3 grip;
        Quat gripRotation;
        // Asks the viewer's own hand where it holds the pad, while the hands still circle. A pad
        // placed from the host's pose would trail behind this point.
        Hand(*viewer, owner).GetPositionRotation(*pad.NetworkGrabbable(), grip, gripRotation);
        EXPECT_TRUE(ModelShown(pad));
        EXPECT_LT(Distance(pad.Controller()->Model()->Position(), grip), 1e-4f) << "in the hand that each shows";
    }
    Close(owner);
    // 0.3 s is only half of the flight, so there must be pose changes within it.
    EXPECT_GT(move(0.3), 0) << "its flight home is written";
    // One more second outlasts the flight, and only then is the count expected to be zero again.
    move(1);
    EXPECT_EQ(move(1), 0);
    for (Runner* viewer : runners) {
        EXPECT_FALSE(ModelShown(Pad(*viewer, owner)));
        EXPECT_TRUE(onItsAnchor(*viewer));
    }

    // This peer joins after the pad has closed, so it never saw the flight and has to find the
    // resting place from the current state alone.
    Runner& late = JoinLate();
    move(0.5);
    EXPECT_TRUE(onItsAnchor(late)) << "a late joiner finds it on the wrist too";
}

TEST_F(NetworkPadTest, OwnerHearsEachCloseThriceAndCountsTheTimeItWasOpen) {
    StartGrabSession(1, 0);
    Runner& owner = Client(0);
    // The cast to a reference throws if the owner did not get the local controller, so the test
    // cannot go on with the wrong kind.
    auto& local = dynamic_cast<SyncedPadControllerLocal&>(*Pad(owner, owner).Controller());
    EXPECT_FALSE(local.Input().InputEnabled()) << "the opening at spawn is over";
    EXPECT_TRUE(local.Owner().Find("Hologram")->IsActiveSelf());
    int releases = 0;
    local.OnReleased().Subscribe(&listener, [&releases] { ++releases; });
    Open(owner);
    ASSERT_TRUE(RunUntil([&] { return Pad(owner, owner).IsOpen(); }));
    EXPECT_FALSE(local.Owner().Find("Hologram")->IsActiveSelf());
    EXPECT_TRUE(local.Input().InputEnabled());
    Run(0.5);
    // The 0.02 s of slack covers the frame or so between the pad's opening and the moment at which
    // RunUntil notices it.
    EXPECT_NEAR(local.TimeOpen(), 0.5f, 0.02f);
    Close(owner);
    ASSERT_TRUE(RunUntil([&] { return Pad(owner, owner).IsClosing(); }));
    EXPECT_EQ(releases, 2) << "twice as it leaves the hand";
    // The time is back at zero as soon as the flight begins, so whoever wants the length of the
    // opening must read it before then.
    EXPECT_EQ(local.TimeOpen(), 0);
    ASSERT_TRUE(RunUntil([&] { return !Pad(owner, owner).IsClosing(); }));
    EXPECT_EQ(releases, 3) << "and once as it lands";
}

TEST_F(NetworkPadTest, ClosingFromThePadLetsGoOnTheHostAndNowhereElse) {
    StartGrabSession(2, 0);
    Runner& owner = Client(0);
    Open(owner);
    // Waits until the other player's copy is open; a ClosePad on a closed pad would do nothing
    // anyway and prove nothing.
    ASSERT_TRUE(RunUntil([&] { return Pad(Client(1), owner).IsOpen(); }));
    Pad(Client(1), owner).ClosePad();  // Another player's pad: nothing.
    // Gives a request time to reach the host, had one been sent, before the host's pad is checked.
    Run(0.5);
    EXPECT_TRUE(Pad(Host(), owner).IsOpen());

    Pad(owner, owner).ClosePad();  // The owner asks the host, as the settings button would.
    ASSERT_TRUE(RunUntil([&] { return !Pad(Client(1), owner).IsOpen(); }));
    EXPECT_EQ(Pad(Host(), owner).NetworkGrabbable()->CurrentState(), GrabbableState::Resting);
    EXPECT_FALSE(Pad(Host(), owner).IsOpened.Get());
}

TEST_F(NetworkPadTest, AnIgnoredPlayersPadIsHiddenWithThePlayer) {
    StartGrabSession(1, 0);
    Runner& owner = Client(0);
    const auto& body = *Pad(Host(), owner).Controller()->Model()->GetComponent<Renderer>();
    // Set on the host's copy of the player. The pad's Body must follow it by its renderer alone,
    // which is why the renderer is checked and not the active state.
    PlayerPart<PlayerSpaceInvader>(Host(), owner).SetIgnore(true);
    EXPECT_FALSE(body.IsEnabled());
    PlayerPart<PlayerSpaceInvader>(Host(), owner).SetIgnore(false);
    EXPECT_TRUE(body.IsEnabled());
}

TEST_F(NetworkPadTest, HologramTakesTheSideOfThePlayersReplicatedHands) {
    StartGrabSession(1, 0);
    Runner& owner = Client(0);
    // The hologram's side is read from the name of its current parent, so the test sees the
    // reparenting and not just the setting.
    const auto side = [&](Runner& viewer) {
        return PlayerPart<SyncedPadHologram>(viewer, owner).Owner().Parent()->Name();
    };
    EXPECT_EQ(side(Host()), "LeftWrist");
    PlayerData& data = PlayerPart<PlayerData>(Host(), owner);
    // The settings are one replicated value: take a copy, change a field and assign the whole
    // back, which is what sends it.
    PlayerData::PlayerSetting flipped = data.PlayerSettings.Get();
    flipped.m_flipMovementHands = 1;
    data.PlayerSettings = flipped;
    // The owner's client is waited for first; the host wrote the value, so by then it must have
    // changed sides too.
    ASSERT_TRUE(RunUntil([&] { return side(owner) == "RightWrist"; }));
    EXPECT_EQ(side(Host()), "RightWrist");
}

}  // namespace
}  // namespace orvex
