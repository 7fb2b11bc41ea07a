/*
 * Scripts hand input for a host and its clients, steps simulated time, and checks who holds a prop
 * as several peers see it. A test starts a session, places a hand, presses, then runs until the
 * peers agree on a holder before it looks further. Event counts, input authority and throw
 * velocities are read on the host, while loops over the runners show what reached the others. Time
 * passes inside the Run helpers, so two inputs set with no Run between them fall into the same
 * step, and a release needs some ticks before its effects can be read.
 */
#include <gtest/gtest.h>

#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/physics/rigidbody.h"
#include "grab_fixture.h"

namespace orvex {
namespace {

using State = NetworkGrabbable::State;

// Tallies for one grabbable. A completed flight adds one pull and one grab, a grab by touch adds
// only the grab, and a flight let go of midway adds only the pull.
struct TickEvents {
    int pulls = 0, grabs = 0, releases = 0;
};

// The handlers hold a reference to events rather than a copy, so assigning a fresh TickEvents to
// the same variable restarts the tally without subscribing again.
void Count(NetworkGrabbable& prop, Entity& listener, TickEvents& events) {
    prop.OnTickPull.Subscribe(&listener, [&events](NetworkGrabbable&, NetworkHand&) { ++events.pulls; });
    prop.OnTickGrab.Subscribe(&listener, [&events](NetworkGrabbable&, NetworkHand&) { ++events.grabs; });
    prop.OnTickRelease.Subscribe(&listener, [&events](NetworkGrabbable&) { ++events.releases; });
}

TEST_F(GrabTest, ANearGrabHoldsAtOnceGivesTheHolderTheObjectAndEveryoneSeesIt) {
    StartGrabSession(2);
    TickEvents events;
    Count(Prop(Host()), listener, events);
    // The prop's centre lies 0.1 ahead of the hand and its radius is 0.1, so the hand is in touch
    // and takes it without a flight.
    Input(Client(0)).m_position = Vec3(0, 1, 2.9f);
    Press(Client(0), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client(0)));
    Run(0.3);

    for (engine::net::Runner* viewer : runners) {
        EXPECT_EQ(Prop(*viewer).CurrentState(), State::Grabbed);
        EXPECT_EQ(Hand(*viewer, Client(0)).CurrentGrabbable().Get(), &Prop(*viewer));
    }
    // The holder becomes the input authority for as long as it holds, and the body turns kinematic
    // so that physics does not pull it out of the hand. The checks after the release expect both
    // to be undone.
    EXPECT_EQ(Prop(Host()).InputAuthority(), Client(0).LocalPlayer());
    EXPECT_TRUE(Prop(Host()).Rigidbody()->IsKinematic());
    EXPECT_EQ(events.pulls, 0);
    EXPECT_EQ(events.grabs, 1);
    // It sits at its grip in the hand: 0.1 forward of the hand.
    EXPECT_LT(Distance(Prop(Host()).Owner().Position(), Vec3(0, 1, 3.0f)), 1e-3f);

    Release(Client(0));
    ASSERT_TRUE(RunUntilAllSee(0, nullptr));
    Run(0.2);
    EXPECT_EQ(Prop(Host()).CurrentState(), State::Resting);
    EXPECT_EQ(events.releases, 1);
    EXPECT_TRUE(Prop(Host()).InputAuthority().IsNone());
    EXPECT_FALSE(Prop(Host()).Rigidbody()->IsKinematic());
}

TEST_F(GrabTest, AHeldObjectsPoseTravelsWithTheHandAloneAndAThrowIsSeenFromWhereItLeftTheHand) {
    StartGrabSession(2);
    Input(Client(0)).m_position = Vec3(0, 1, 2.9f);
    Press(Client(0), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client(0)));
    Run(0.3);
    const auto& hostTransform = *Prop(Host()).Owner().GetComponent<engine::net::NetworkTransform>();
    // Copies the networked value before the hand moves, so the later comparison shows whether the
    // host wrote to it during the swing.
    const Vec3 written = hostTransform.Position;

    // The holder swings the hand about; no peer needs the object's own words for that.
    for (int frame = 0; frame < 40; ++frame) {
        // The last frame, 39, puts the hand at x 0.78 and y 1.39. That is about 0.87 from where it
        // began, well over the 0.5 that every peer's copy must have moved by below.
        Input(Client(0)).m_position =
            Vec3(0.02f * static_cast<float>(frame), 1 + 0.01f * static_cast<float>(frame), 2.9f);
        Run(1.0 / 60);
    }
    Run(0.5);
    // Compared exactly: even a tiny write during the hold would count as the pose travelling by
    // itself.
    EXPECT_EQ(hostTransform.Position.Get(), written) << "the held object's pose is not written";
    for (engine::net::Runner* viewer : runners) {
        Vec3 grip;
        Quat gripRotation;
        // The expected grip is worked out from the viewer's own copy of the hand, so a peer that
        // shows the hand slightly behind still passes if the object sits right in that hand.
        Hand(*viewer, Client(0)).GetPositionRotation(Prop(*viewer), grip, gripRotation);
        EXPECT_LT(Distance(Prop(*viewer).Owner().Position(), grip), 1e-4f) << "every peer shows it at its grip";
        EXPECT_GT(Distance(Prop(*viewer).Owner().Position(), written), 0.5f);
    }

    Release(Client(0));
    ASSERT_TRUE(RunUntilAllSee(0, nullptr));
    Run(0.5);
    const Vec3 resting = Prop(Host()).Owner().Position();
    // After the release the written pose has to catch up with the object. A transform that stayed
    // silent would still hold the value from before the swing.
    EXPECT_LT(Distance(hostTransform.Position.Get(), resting), 2e-3f) << "once let go, its pose travels again";
    for (engine::net::Runner* viewer : runners)
        EXPECT_LT(Distance(Prop(*viewer).Owner().Position(), resting), 2e-3f) << "and it rests where it left the hand";
}

TEST_F(GrabTest, AHandThatTremblesInPlaceLeavesItsPoseAloneAndOthersStillSeeEachRealMove) {
    StartGrabSession(2, 0);
    HandInputData& sent = Input(Client(0));
    sent.m_position = Vec3(0.3F, 1.2F, 0.4F);
    Run(0.5);
    // The host's networked pose of the hand, which is what the others are sent. It is separate
    // from the host's own hand object, whose exact position is checked further down.
    const auto& hosts = *Hand(Host(), Client(0)).NetworkTransform();
    const Vec3 written = hosts.Position;
    const Quat turned = hosts.Rotation;
    for (int tick = 0; tick < 30; ++tick) {
        // The offset of 0.0006 on x and y lies about 0.00085 m from the written pose, while two
        // successive ticks are twice that apart. The pose must therefore be judged against the
        // value last written, not against the previous tick's input.
        const float tremble = tick % 2 == 0 ? 0.0006F : -0.0006F;  // Metres; and a twentieth of a degree.
        sent.m_position = Vec3(0.3F + tremble, 1.2F - tremble, 0.4F);
        sent.m_rotation = AngleAxis(tremble * 80, Vec3(0, 1, 0));
        // One tick at 30 a second, so each tremble reaches the host as its own record and gets its
        // own check.
        Run(1.0 / 30);
        EXPECT_EQ(hosts.Position.Get(), written) << "tick " << tick;
        EXPECT_EQ(hosts.Rotation.Get(), turned) << "tick " << tick;
    }
    // A real move of 0.05 m and 10 degrees, far above the tremble, has to be written.
    sent.m_position = Vec3(0.35F, 1.2F, 0.4F);
    sent.m_rotation = AngleAxis(10, Vec3(0, 1, 0));
    Run(0.5);
    EXPECT_LT(Distance(Hand(Host(), Client(0)).Owner().Position(), Vec3(0.35F, 1.2F, 0.4F)), 1e-5F)
        << "the host's hand keeps its exact pose";
    const Object& watched = Hand(Client(1), Client(0)).Owner();
    // The watcher gets a looser bound than the host's 1e-5 because it sees the hand through the
    // networked pose, not from the input itself.
    EXPECT_LT(Distance(watched.Position(), Vec3(0.35F, 1.2F, 0.4F)), 0.0015F) << "and a watcher sees the move";
    EXPECT_LT(Angle(watched.Rotation(), AngleAxis(10, Vec3(0, 1, 0))), 0.2F);
}

TEST_F(GrabTest, AHolderWhoseHandTicksAfterTheObjectHasItsPoseWrittenInTheTickOfTheRelease) {
    // A player who joins after the object was spawned has hands that tick after it: the release comes in the hand's
    // tick, once the object has decided for that tick whether its pose travels.
    StartGrabSession(1);
    // Joining has to come after the session has spawned its prop, since that order is what makes
    // this player's hands tick later than the object.
    engine::net::Runner& late = JoinLate();
    // The late player needs its own input source, given both to its runner as a callback and to
    // the fixture's list, before Input(late) is used.
    auto& source = Spawn<TestInputSource>(R"({ "name": "Input", "TestInputSource": {} })");
    late.AddCallbacks(source);
    inputs.push_back(&source);
    Input(late).m_position = Vec3(0, 1, 2.9f);
    Press(late, 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &late));
    const auto& hostTransform = *Prop(Host()).Owner().GetComponent<engine::net::NetworkTransform>();
    const Vec3 beforeTheGrab = hostTransform.Position;
    // Carries the object 1.5 aside and 0.5 up, about 1.58 in all. The bound of 1 below then tells
    // the place of release from the place of the grab.
    Input(late).m_position = Vec3(1.5f, 1.5f, 2.9f);
    Run(0.5);

    Release(late);
    bool released = false;
    // A frame is half a tick, so stopping at the first frame that shows Resting reads the pose
    // before a later tick could write it. Running on for longer would hide a release tick that
    // left the old pose in place.
    for (int frame = 0; frame < 120 && !released; ++frame) {
        Run(1.0 / 60);
        released = Prop(Host()).CurrentState() == State::Resting;
    }
    ASSERT_TRUE(released);
    EXPECT_GT(Distance(hostTransform.Position.Get(), beforeTheGrab), 1)
        << "the tick that lets it go writes where it left the hand, not where it was taken from";
}

TEST_F(GrabTest, APullFliesForItsDistanceOverTheTravelSpeedWithinTheBounds) {
    StartGrabSession(1);
    struct Case {
        float distance;
        int ticks;  // At 30 a second, rounded up.
    };
    NetworkGrabbable& prop = Prop(Host());
    TickEvents events;
    Count(prop, listener, events);
    // 8 ticks for 3 m, rounded up, means 2.33 to 2.67 ticks a metre. At that speed 12 m would take
    // 28 to 32 ticks and 1 m would take 3, so the 18 (0.6 s) and 6 (0.2 s) expected here are the
    // upper and lower bounds.
    for (const Case& each : {Case{3, 8}, Case{12, 18}, Case{1, 6}}) {
        SCOPED_TRACE(each.distance);
        events = {};
        // The grip lies 0.1 in front of the hand, so stand that much further back.
        Input(Host()).m_position = prop.Owner().Position() - Vec3(0, 0, each.distance + 0.1f);
        Run(0.2);
        Press(Host(), 0, false);
        Run(1.0 / 60);
        // Stops on the first frame of the flight, because the timer is compared with the full tick
        // count and would already have run down a frame or two later.
        for (int frame = 0; frame < 120 && prop.CurrentState() == State::Resting; ++frame) Run(1.0 / 60);
        ASSERT_EQ(prop.CurrentState(), State::FlyingToHand);
        const NetworkHand& hand = Hand(Host(), Host());
        EXPECT_EQ(hand.PullTimer.Get().RemainingTicks(Host().CurrentTick()), each.ticks);
        // Longer than the longest flight of 0.6 s, so each case has landed by now.
        Run(0.7);
        EXPECT_EQ(prop.CurrentState(), State::Grabbed);
        EXPECT_EQ(events.pulls, 1);
        EXPECT_EQ(events.grabs, 1);
        Release(Host());
        Run(0.2);
        ASSERT_EQ(prop.CurrentState(), State::Resting);
        // The release made the body dynamic again. Holding it still keeps it from drifting while
        // the next case places the hand by its position.
        prop.Rigidbody()->SetKinematic(true);
    }
}

TEST_F(GrabTest, APullLetGoOfInFlightRestsWithoutATickEvent) {
    StartGrabSession(1);
    TickEvents events;
    Count(Prop(Host()), listener, events);
    // The hand stands 12 m away, which gives the longest flight, 18 ticks, and so leaves time to
    // let go before the object lands.
    Input(Client()).m_position = Vec3(0, 1, -9);
    Press(Client(), 0, false);
    for (int frame = 0; frame < 120 && Prop(Host()).CurrentState() != State::FlyingToHand; ++frame) Run(1.0 / 60);
    ASSERT_EQ(Prop(Host()).CurrentState(), State::FlyingToHand);
    Release(Client());
    ASSERT_TRUE(RunUntilAllSee(0, nullptr));
    Run(0.3);
    EXPECT_EQ(Prop(Host()).CurrentState(), State::Resting);
    EXPECT_EQ(events.pulls, 1);
    EXPECT_EQ(events.grabs, 0);
    // A release event answers a grab event. This object was pulled but not yet grabbed, so letting
    // go raises none.
    EXPECT_EQ(events.releases, 0);
}

TEST_F(GrabTest, AnObjectPassesFromOnePlayerToAnotherWhoCouldNotTakeItWhileHeld) {
    StartGrabSession(2);
    engine::net::Runner& first = Host();
    engine::net::Runner& second = Client(0);
    Input(first).m_position = Vec3(0, 1, 2.9f);
    Press(first, 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &first));

    // While it is held nobody else can take it.
    Input(second).m_position = Vec3(0, 1, 2.9f);
    // The second hand is just as well placed as the first, so only the hold itself can keep the
    // object from it.
    Press(second, 0, true);
    Run(0.5);
    EXPECT_TRUE(RunUntilAllSee(0, &first));
    // A grab starts from a fresh press, so the second player has to let go before the press below
    // can count.
    Release(second);
    Run(0.2);

    Release(first);
    // One tick is enough for the host to free the object before the second player's press arrives.
    Run(1.0 / 30);
    Press(second, 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &second));
    EXPECT_EQ(Prop(Host()).InputAuthority(), second.LocalPlayer());
    EXPECT_TRUE(Hand(Host(), first).IsFree());
}

TEST_F(GrabTest, AnObjectPutIntoAnotherHandLeavesTheHandThatHeldIt) {
    StartGrabSession(1);
    engine::net::Runner& first = Host();
    engine::net::Runner& second = Client();
    Input(first).m_position = Vec3(0, 1, 2.9f);
    Press(first, 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &first));

    // The host hands it over while the first player still presses.
    Input(second).m_position = Vec3(3, 1, 0);
    Run(0.2);
    NetworkGrabbable& prop = Prop(Host());
    // Called straight on the host's copy of the hand, with no press or reach involved: the object
    // is about 3 m from both the hand's place and its grip.
    Hand(Host(), second).SetGrabbable(prop);
    ASSERT_TRUE(RunUntilAllSee(0, &second));
    Run(0.3);
    for (engine::net::Runner* viewer : runners) {
        // The old hand has to drop its link on every peer, otherwise two hands would claim the
        // object and both would try to place it.
        EXPECT_FALSE(Hand(*viewer, first).CurrentGrabbable());
        EXPECT_EQ(Hand(*viewer, second).CurrentGrabbable().Get(), &Prop(*viewer));
    }
    EXPECT_LT(Distance(prop.Owner().Position(), Vec3(3, 1, 0.1f)), 1e-3f) << "at the new hand's grip only";
    EXPECT_EQ(prop.InputAuthority(), second.LocalPlayer());
}

TEST_F(GrabTest, AReleasedObjectTakesTheHandsAveragedVelocity) {
    StartGrabSession(1);
    Input(Host()).m_position = Vec3(0, 1, 2.9f);
    Press(Host(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Host()));
    // Move the hand at 3 m/s along x for half a second, turning at 360 degrees a second about y, then let go.
    for (int frame = 0; frame < 30; ++frame) {
        // Per frame the hand moves 0.05 m and turns 6 degrees. The tolerances below are wide
        // because the object takes an average over recent motion, not the exact final speed.
        const float seconds = static_cast<float>(frame) / 60;
        Input(Host()).m_position = Vec3(3.0f * seconds, 1, 2.9f);
        Input(Host()).m_rotation = FromEuler(0, 360 * seconds, 0);
        Run(1.0 / 60);
    }
    Release(Host());
    // Leaves at the first resting frame, so the velocity is read before physics has had long to
    // change it.
    for (int frame = 0; frame < 30 && Prop(Host()).CurrentState() != State::Resting; ++frame) Run(1.0 / 60);
    ASSERT_EQ(Prop(Host()).CurrentState(), State::Resting);
    const Vec3 velocity = Prop(Host()).Rigidbody()->Velocity();
    EXPECT_NEAR(velocity.x, 3, 0.6);
    EXPECT_NEAR(velocity.z, 0, 0.3);
    const Vec3 spin = Prop(Host()).Rigidbody()->AngularVelocity();
    EXPECT_NEAR(spin.y, glm::radians(360.0f), 1.5f);
    EXPECT_NEAR(spin.x, 0, 0.1f);
}

TEST_F(GrabTest, TwoHandsThatTakeOneObjectInOneTickLeaveItOneHolder) {
    StartGrabSession(1);
    Input(Host(), true).m_position = Vec3(0, 1, 2.9f);
    Input(Host()).m_position = Vec3(0, 1, 2.9f);
    // No time passes between the two presses, so both hands ask in the same tick from the same
    // spot.
    Press(Host(), 0, true, true);
    Press(Host(), 0, true, false);
    Run(0.5);
    const NetworkHand& left = Hand(Host(), Host(), true);
    const NetworkHand& right = Hand(Host(), Host());
    // Unequal truth values mean exactly one of the hands holds something. Which one wins is left
    // open.
    EXPECT_NE(static_cast<bool>(left.CurrentGrabbable()), static_cast<bool>(right.CurrentGrabbable()));
    // The link is kept from both ends, so the object must name the same hand that names the
    // object.
    EXPECT_EQ(Prop(Host()).CachedNetworkHand().Get(), left.CurrentGrabbable() ? &left : &right);

    // Two players pressing at once end the same way, on every peer.
    Release(Host(), true);
    Release(Host());
    ASSERT_TRUE(RunUntilAllSee(0, nullptr));
    Input(Client()).m_position = Vec3(0, 1, 2.9f);
    Press(Host(), 0, true);
    Press(Client(), 0, true);
    Run(1);
    const Ref<NetworkHand> holder = Prop(Host()).CachedNetworkHand();
    ASSERT_TRUE(holder);
    const int holders =
        (Hand(Host(), Host()).CurrentGrabbable() ? 1 : 0) + (Hand(Host(), Client()).CurrentGrabbable() ? 1 : 0);
    EXPECT_EQ(holders, 1);
    // The test accepts either winner but needs every peer to settle on the one the host chose.
    EXPECT_TRUE(RunUntilAllSee(0, holder.Get() == &Hand(Host(), Host()) ? &Host() : &Client()));
}

TEST_F(GrabTest, AHolderWhoLeavesTakesNoHandAlongAndLeavesNoneBehind) {
    StartGrabSession(2);
    Input(Client(0)).m_position = Vec3(0, 1, 2.9f);
    Press(Client(0), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Client(0)));
    ASSERT_TRUE(HasProp(Client(1)));
    NetworkGrabbable& seen = Prop(Client(1));
    // Copies the id while the object still exists. The reference above must not be used once the
    // object has been despawned.
    const engine::net::NetworkBehaviourId handId = seen.Hand;
    ASSERT_TRUE(handId);

    (void)Client(0).Shutdown();
    // The host may need a while to notice that the player is gone, so the wait is up to 10 s and
    // ends as soon as the prop disappears.
    for (int frame = 0; frame < 60 * 10 && HasProp(Host()); ++frame) Run(1.0 / 60);
    // What the hand held goes with it; nobody reads a hand that is gone.
    EXPECT_FALSE(HasProp(Host()));
    EXPECT_EQ(Host().FindBehaviour(handId), nullptr);
    for (int frame = 0; frame < 60 * 5 && HasProp(Client(1)); ++frame) Run(1.0 / 60);
    EXPECT_FALSE(HasProp(Client(1)));
}

TEST_F(GrabTest, AGrabbableWhoseHandLeftReadsNoHandAndTheHostLetsItRest) {
    StartGrabSession(1);
    NetworkGrabbable& prop = Prop(Host());
    NetworkHand& hand = Hand(Host(), Client());
    // Links the two directly, without a press, so no button release can let go of the object
    // later.
    hand.SetGrabbable(prop);
    Run(0.3);
    ASSERT_EQ(prop.CachedNetworkHand().Get(), &hand);
    // A hand that vanished without letting go, as a player object destroyed mid-hold does.
    engine::DestroyImmediate(PlayerObject(Host(), Client()).Owner());
    // Both reads come before another tick runs, when the object has had no chance to tidy up. They
    // must find no hand rather than hand out a destroyed one.
    EXPECT_FALSE(prop.CurrentHand());
    EXPECT_FALSE(prop.CachedNetworkHand());
    Run(0.2);
    // The stored id is cleared by the ticks that have run since, and the object goes back to
    // Resting with it.
    EXPECT_FALSE(static_cast<engine::net::NetworkBehaviourId>(prop.Hand));
    EXPECT_EQ(prop.CurrentState(), State::Resting);
}

TEST_F(GrabTest, UnderAQuarterOfDatagramsLostEveryPeerAgreesOnEachHolder) {
    // Set before the session starts. The fixed seed keeps the simulated loss the same from run to
    // run.
    hostNetwork = engine::net::NetSimSettings{.latencyMs = 60, .jitterMs = 20, .loss = 0.25f, .seed = 7};
    StartGrabSession(2);
    // Everybody stands 9 m from the prop, within the pull's reach but far from touch.
    for (engine::net::Runner* runner : runners) Input(*runner).m_position = Vec3(0, 1, -6);
    Press(Client(0), 0, false);
    // Lost datagrams delay agreement, so the peers get a longer limit here than in the other
    // tests.
    ASSERT_TRUE(RunUntilAllSee(0, &Client(0), false, 10));
    Run(1);
    EXPECT_EQ(Prop(Client(1)).CurrentState(), State::Grabbed);

    Release(Client(0));
    ASSERT_TRUE(RunUntilAllSee(0, nullptr, false, 10));
    Press(Client(1), 0, false);
    ASSERT_TRUE(RunUntilAllSee(0, &Client(1), false, 10));
    Run(1);
    for (engine::net::Runner* viewer : runners) {
        EXPECT_EQ(Prop(*viewer).CurrentState(), State::Grabbed);
        EXPECT_FALSE(Hand(*viewer, Client(0)).CurrentGrabbable());
    }
}

TEST_F(GrabTest, OnlyTheHandsOwnPlayerOrTheHostMayMakeItLetGo) {
    StartGrabSession(2);
    engine::net::Runner& holder = Client(0);
    Input(holder).m_position = Vec3(0, 1, 2.9f);
    Press(holder, 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &holder));

    // Another player may not disarm it.
    Hand(Client(1), holder).RpcUnsetGrabbable();
    Run(0.5);
    EXPECT_TRUE(RunUntilAllSee(0, &holder));
    EXPECT_EQ(Prop(Host()).CurrentState(), State::Grabbed);

    struct Caller {
        const char* name;
        engine::net::Runner* runner;
    };
    // The owner and the host take turns, and the object is grabbed again after each, so the second
    // caller also finds something to release.
    for (const Caller& caller : {Caller{"owner", &holder}, Caller{"host", &Host()}}) {
        SCOPED_TRACE(caller.name);
        Hand(*caller.runner, holder).RpcUnsetGrabbable();
        EXPECT_TRUE(RunUntilAllSee(0, nullptr));
        EXPECT_TRUE(Hand(Host(), holder).IsFree());
        // The buttons are still down: press again to take it back.
        Release(holder);
        Run(0.2);
        Press(holder, 0, true);
        ASSERT_TRUE(RunUntilAllSee(0, &holder));
    }
}

TEST_F(GrabTest, ButtonEdgesDropOnlyOnceBothGrabButtonsAreUpAndSettingsCountsOnce) {
    StartGrabSession(0);
    NetworkHand& hand = Hand(Host(), Host());
    HandInputData& input = Input(Host());
    input.m_position = Vec3(0, 1, 2.9f);
    // Both buttons end up down, Hold first and then the one that Press sets. Lifting Hold alone
    // must keep the object, and lifting Interact as well lets it go.
    input.SetPressed(HandInputData::Actions::Hold, true);
    Press(Host(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Host()));
    input.SetPressed(HandInputData::Actions::Hold, false);
    Run(0.3);
    EXPECT_EQ(Prop(Host()).CurrentState(), State::Grabbed);
    input.SetPressed(HandInputData::Actions::Interact, false);
    ASSERT_TRUE(RunUntilAllSee(0, nullptr));

    // A settings bit held for one record comes up as one release.
    int settingsUps = 0;
    const auto countTick = [&] {
        // One tick per call, so a release reported for two ticks would be counted twice.
        Run(1.0 / 30);
        settingsUps += hand.NetworkSettingsUp() ? 1 : 0;
    };
    input.SetPressed(HandInputData::Actions::Settings, true);
    countTick();
    input.SetPressed(HandInputData::Actions::Settings, false);
    for (int i = 0; i < 10; ++i) countTick();
    EXPECT_EQ(settingsUps, 1);
}

TEST_F(GrabTest, ThePointingQueryPrefersTheConeAndFallsBackOnTouch) {
    StartGrabSession(0, 2);
    NetworkHand& hand = Hand(Host(), Host());
    NetworkGrabbable* pointed = nullptr;
    bool overlap = false;
    // Props stand at (0, 1, 3) and (2, 1, 3); the hand looks along z.
    Input(Host()).m_position = Vec3(0, 1, 0);
    Run(0.2);
    // At 3 m the prop is beyond touch and can only be found along the hand's aim, so overlap stays
    // false.
    hand.QueryGrabbablePointed(pointed, overlap);
    EXPECT_EQ(pointed, &Prop(Host(), 0));
    EXPECT_FALSE(overlap);

    // The second prop's surface is 0.05 from the hand, inside the 0.15 of touch, and this time
    // overlap is reported.
    Input(Host()).m_position = Vec3(2, 1, 2.85f);
    Run(0.2);
    hand.QueryGrabbablePointed(pointed, overlap);
    EXPECT_EQ(pointed, &Prop(Host(), 1));
    EXPECT_TRUE(overlap);

    // Nothing that is held or out of reach.
    Input(Host()).m_position = Vec3(0, 1, 2.9f);
    Press(Host(), 0, true);
    ASSERT_TRUE(RunUntilAllSee(0, &Host()));
    engine::net::NetworkBehaviourId id;
    hand.QueryGrabbableId(id, overlap);
    EXPECT_FALSE(id);
    // Puts the left hand 21 m below the props, out of reach for both touch and pull. The query
    // must also clear pointed, which still names the second prop from before.
    Input(Host(), true).m_position = Vec3(0, -20, 0);
    Run(0.2);
    Hand(Host(), Host(), true).QueryGrabbablePointed(pointed, overlap);
    EXPECT_EQ(pointed, nullptr);
}

TEST_F(GrabTest, TheNetworkedHandRefusesTheRigHandsOwnGrabbing) {
    StartGrabSession(0);
    NetworkHand& hand = Hand(Host(), Host());
    // Calls that would change what is held throw, since holding goes through the network, while
    // the plain queries below just answer with nothing.
    EXPECT_THROW(hand.ReleaseCurrentlyGrabbedObject(true), std::logic_error);
    EXPECT_THROW(hand.TakeExternalControl(hand.Owner()), std::logic_error);
    EXPECT_THROW(hand.GrabObject(Prop(Host())), std::logic_error);
    EXPECT_FALSE(hand.CurrentGrabbedObject());
    EXPECT_FALSE(hand.Bracelet());
}

TEST_F(GrabTest, AnUntouchedObjectIsRecycledAfterItsRestingTimeButNotOnItsSpawner) {
    StartGrabSession(0, 2);
    NetworkGrabbable& kept = Prop(Host(), 1);
    kept.AttachedToSpawner = true;
    kept.RestingTimeBeforeRecycle = 1;
    NetworkGrabbable& left = Prop(Host(), 0);
    left.RestingTimeBeforeRecycle = 1;
    bool despawning = false;
    // The flag is read inside the callback because the object may no longer be used after it.
    left.OnDespawned.Subscribe(&listener, [&despawning](NetworkGrabbable& g) { despawning = g.IsDespawning(); });
    // Half a second beyond the resting time of both props. Only the attachment to its spawner
    // saves the second.
    Run(1.5);
    EXPECT_FALSE(HasProp(Host(), 0));
    EXPECT_TRUE(despawning);
    EXPECT_TRUE(HasProp(Host(), 1));

    // The first grab takes it off its spawner for good, and its countdown starts once it rests.
    Input(Host()).m_position = Vec3(2, 1, 2.9f);
    Press(Host(), 1, true);
    ASSERT_TRUE(RunUntilAllSee(1, &Host()));
    EXPECT_FALSE(kept.AttachedToSpawner.Get());
    Release(Host());
    // The prop has existed for far longer than its 1 s, so still finding it here shows that the
    // countdown began anew with the release. One more second takes it past the limit.
    Run(0.5);
    EXPECT_TRUE(HasProp(Host(), 1));
    Run(1);
    EXPECT_FALSE(HasProp(Host(), 1));
}

}  // namespace
}  // namespace orvex
