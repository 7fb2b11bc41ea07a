/*
 * Plays out the life of a grabbable object: lit up by the hand's cone, pulled, held, handed over,
 * stashed, thrown and reported. Tests spawn objects and stashes from templates with a few fields
 * overridden, drive the hands with buttons and poses through the RigTest helpers, and step frames
 * before reading the outcome. Order matters: highlights are read after two steps, and a throw
 * takes its speed from how the hand moved before the release. The right hand rests at kReach,
 * while the fixture turns the left one aside.
 */
#include "core/events/world_events.h"
#include "engine/physics/rigidbody.h"
#include "player/grabbing/object_stash.h"
#include "player/hands/hand_skeleton.h"
#include "support/game/analytics_recorder.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

using enum ControllerButton;
using State = Grabbable::State;

constexpr Vec3 kReach{0.25F, 1.1F, 0.3F};  ///< Where the right hand rests.

class GrabbingTest : public RigTest {
protected:
    // The yaw of -90 degrees turns the left hand towards negative x, so its cone points away from
    // objects set up ahead of the right hand. Facing forward, it could light up an object that
    // only the left hand may take.
    GrabbingTest() { PlaceHand(kLeftHand, {-1, 1.1F, 0}, FromEuler(0, -90, 0)); }

    // The text in fields lands inside the braces of the ObjectStash component, so it is a list of
    // "key": value pairs without outer braces; an empty string keeps the template's values.
    // Doubled braces are how fmt writes a literal one.
    ObjectStash& SpawnStash(std::string_view fields) {
        return Spawn<ObjectStash>(fmt::format(
            R"({{ "from": "@templates/grabbing/basket", "position": [0, 0.5, -2], "ObjectStash": {{ {} }} }})",
            fields));
    }

    // Leaves the hand inside the stash with its button up, so a later Press on that side reaches
    // into the stash. It does not check that the item went in, which lets a test use it for a
    // stash that is already full.
    void PutAway(HandSide side, Grabbable& item) {
        Grab(side, item);
        PlaceHand(side, kInStash);
        Release(side);
    }

    static bool IsHighlighted(const Grabbable& item) { return item.m_highlightObject->IsActiveSelf(); }

    // Lies 0.25 above the position written in SpawnStash, so the two have to change together.
    static constexpr Vec3 kInStash{0, 0.75F, -2};
};

// One apple passes through all the stages, each starting from the state the one before it left.
// The ASSERT lines stop the test where the later expectations would mean nothing.
TEST_F(GrabbingTest, PullsPassesStashesAndThrows) {
    Grabbable& apple = SpawnGrabbable({0.5F, 1.3F, 3});
    SpawnStash("");
    Step(2);
    EXPECT_TRUE(IsHighlighted(apple));

    Press(kRightHand);
    EXPECT_EQ(apple.CurrentState(), State::FlyingToHand);
    ASSERT_TRUE(StepUntil([&] { return HeldBy(kRightHand) == &apple; }, 0.7F));
    EXPECT_FALSE(IsHighlighted(apple));
    // An object in the hand has no Rigidbody at all, so code that needs one has to cope with its
    // absence during a hold.
    EXPECT_FALSE(apple.GetComponent<Rigidbody>());
    EXPECT_EQ(HandOn(kRightHand).Skeleton()->ClenchedPose, apple.m_grabbedHandPose);

    // The right button is still down here: the take-over itself must free the right hand and give
    // it back its own clenched pose.
    Grab(kLeftHand, apple);
    EXPECT_TRUE(HandOn(kRightHand).IsFree());
    EXPECT_NE(HandOn(kRightHand).Skeleton()->ClenchedPose, apple.m_grabbedHandPose);
    // Letting go with the hand that lost the apple must not drop it from the hand that has it now.
    Release(kRightHand);
    EXPECT_EQ(apple.CurrentHand(), Rig().LeftHand());

    // Drops the buzzes of the earlier grabs, so a count above zero can only come from moving into
    // the stash.
    headset->ClearVibrations();
    PlaceHand(kLeftHand, kInStash);
    EXPECT_GT(headset->Vibrations(ControllerSide::Left).count, 0);
    Release(kLeftHand);
    EXPECT_FALSE(apple.Owner().IsActive());
    // The hand has not left the stash, so the next press takes the apple out again and switches it
    // back on.
    Step(2);
    Press(kLeftHand);
    ASSERT_EQ(HeldBy(kLeftHand), &apple);
    EXPECT_TRUE(apple.Owner().IsActive());

    PlaceHand(kLeftHand, {0, 1.5F, 0});
    // Covers 0.75 in 0.25 seconds, which is a steady 3 per second along z.
    MoveHand(kLeftHand, {0, 1.5F, 0.75F}, 0.25F);
    // Carries the same 3 per second on for one more frame. Without it the hand would stand still
    // in the frame of the release and pull the measured speed down.
    SetHandPose(kLeftHand, {0, 1.5F, 0.75F + 3 * kFrameTime});
    Release(kLeftHand);
    EXPECT_NEAR(Distance(apple.InstantVelocity(), {0, 0, 3 * apple.m_releaseVelocityScale}), 0, 0.05F);
}

// The four objects stand about 3 ahead of the hand, and at most one of them is lit at a time. Each
// step removes the reason why the current one wins and checks which takes its place.
TEST_F(GrabbingTest, TheConeSelectsWhatIsNearestItsAxisAndAllowed) {
    const Vec3 ahead = kReach + kForward * 3.0F;
    // Sits exactly on the axis, but at a distance of 3 with a limit of 2, so it loses although its
    // angle is the smallest.
    const Grabbable& farOff = SpawnGrabbable(ahead, R"("m_maxPullDistance": 2)");
    const Grabbable& forLeft = SpawnGrabbable(ahead + kUp * 0.15F, R"("m_allowedHand": "Left")");
    // Off the axis by about 6 degrees (0.3 over 3), against about 9.5 for the next one (0.5 over
    // 3), so this one wins among those allowed.
    Grabbable& nearer = SpawnGrabbable(ahead + kRight * 0.3F);
    const Grabbable& farther = SpawnGrabbable(ahead + kRight * 0.5F);
    const auto highlights = [&] {
        Step(2);
        return std::array{IsHighlighted(farOff), IsHighlighted(forLeft), IsHighlighted(nearer), IsHighlighted(farther)};
    };
    EXPECT_EQ(highlights(), (std::array{false, false, true, false}));

    nearer.SetUngrabbable(true);
    EXPECT_EQ(highlights(), (std::array{false, false, false, true}));

    // The lock is held in the name of the listener, and the same one is passed to Release below.
    Rig().GrabBlock.Lock(&listener);
    EXPECT_EQ(highlights(), (std::array{false, false, false, false}));

    Rig().GrabBlock.Release(&listener);
    // Brings the hand to 1.9 from the object on the axis, just inside its limit of 2, so it now
    // beats the others.
    PlaceHand(kRightHand, ahead - kForward * 1.9F);
    EXPECT_EQ(highlights(), (std::array{true, false, false, false}));
}

TEST_F(GrabbingTest, TheConeRunsWhereTheControllerPointsAndNotWhereTheHandFaces) {
    // A headset whose controller points 40 degrees above the way that the hand is held.
    const Quat raised = AngleAxis(-40, kRight);
    const Grabbable& ahead = SpawnGrabbable(kReach + kForward * 3.0F);
    const Grabbable& above = SpawnGrabbable(kReach + raised * kForward * 3.0F);
    Step(2);
    EXPECT_TRUE(IsHighlighted(ahead));
    EXPECT_FALSE(IsHighlighted(above));

    // Only the aim of the controller changes while the hand stays as it was, so the switch from
    // one object to the other can come from the aim alone.
    Controller(kRightHand).aim = {{0, 0.02F, 0.05F}, raised};
    Step(2);
    EXPECT_FALSE(IsHighlighted(ahead));
    EXPECT_TRUE(IsHighlighted(above));
}

// The pull is cut off after 0.2 seconds, well before the apple has come 4 units. It drops at once
// with a speed of 0.75 towards the hand, hence the negative z.
TEST_F(GrabbingTest, LettingGoDuringThePullDropsItWithALittleSpeed) {
    Grabbable& apple = SpawnGrabbable(kReach + kForward * 4.0F);
    Step(2);
    Press(kRightHand, Trigger);
    StepSeconds(0.2F);
    Release(kRightHand, Trigger);

    EXPECT_EQ(apple.CurrentState(), State::Resting);
    EXPECT_NEAR(apple.InstantVelocity().z, -0.75F, 0.01F);
    EXPECT_TRUE(HandOn(kRightHand).IsFree());
}

TEST_F(GrabbingTest, ItIsHeldUntilTheLastButtonComesUpAndOnlyIfItMayBeReleased) {
    Grabbable& apple = SpawnGrabbable(kReach);
    Grab(kRightHand, apple);
    // A second button goes down during the hold, so releasing Grip leaves Trigger to keep the
    // apple in the hand.
    Press(kRightHand, Trigger);
    Release(kRightHand, Grip);
    EXPECT_EQ(HeldBy(kRightHand), &apple);
    EXPECT_FALSE(HandOn(kRightHand).TakeExternalControl(apple.Owner()));

    // With this flag off, neither the last button nor an explicit release lets go, and the
    // explicit one reports it by returning false. ForceGrab still replaces the apple.
    apple.CanBeReleased = false;
    Release(kRightHand, Trigger);
    EXPECT_FALSE(HandOn(kRightHand).ReleaseCurrentlyGrabbedObject(false));

    Grabbable& other = SpawnGrabbable({5, 1, -5});
    HandOn(kRightHand).ForceGrab(other);
    EXPECT_EQ(apple.CurrentState(), State::Resting);
    EXPECT_EQ(HeldBy(kRightHand), &other);

    // A held object may vanish without any release; the hand must notice within one frame and be
    // free.
    other.Destroy();
    Step();
    EXPECT_TRUE(HandOn(kRightHand).IsFree());
    EXPECT_NE(HandOn(kRightHand).Skeleton()->RelaxedPose, HandOn(kRightHand).Skeleton()->ClenchedPose);
}

TEST_F(GrabbingTest, FramesWithoutTimeDoNotSpoilTheThrow) {
    Grabbable& apple = SpawnGrabbable(kReach, R"("m_releaseVelocityScale": 1)");
    Grab(kRightHand, apple);
    // Moves up 0.5 in 0.25 seconds, so 2 per second with a velocity scale of 1. The three frames
    // at time scale 0 that follow have no duration and must not count as a hand at rest.
    MoveHand(kRightHand, kReach + kUp * 0.5F, 0.25F);
    Time::SetScale(0);
    Step(3);
    Release(kRightHand);

    EXPECT_NEAR(apple.InstantVelocity().y, 2, 0.05F);
}

TEST_F(GrabbingTest, TheLeftHandMirrorsTheGripAndMarkedParts) {
    Grabbable& apple = SpawnGrabbable({-3, 1.1F, 0}, R"("m_parentedLocalRotation": [0, 40, 0], "m_transformsInversed":
        [{ "m_transform": "Highlight", "m_setOpposingSignOn": "Y", "m_resetScaleOnRelease": true }])");
    Step(2);
    // Pull is called directly with no button down, so the apple flies in and comes to rest instead
    // of being held. That gives the arrival pose to compare with the held pose: if the two
    // mirrored the grip differently, the apple would jump when grabbed.
    apple.Pull(HandOn(kLeftHand));
    ASSERT_TRUE(StepUntil([&] { return apple.CurrentState() == State::Resting; }));
    const Vec3 arrival = apple.Owner().Position();
    const Vec3 facing = apple.Owner().Forward();

    HandOn(kLeftHand).GrabObject(apple);
    EXPECT_NEAR(Distance(apple.Owner().Position(), arrival), 0, 1e-3F);
    EXPECT_NEAR(Angle(apple.Owner().Forward(), facing), 0, 0.1F);
    EXPECT_EQ(apple.m_highlightObject->LocalScale(), Vec3(1, -1, 1));

    HandOn(kLeftHand).ReleaseCurrentlyGrabbedObject(false);
    EXPECT_EQ(apple.m_highlightObject->LocalScale(), kOne);
}

TEST_F(GrabbingTest, OnlyTheHoldButtonTakesOverAndOnlyWhenAllowed) {
    Grabbable& apple = SpawnGrabbable(kReach);
    Grab(kRightHand, apple);
    PlaceHand(kLeftHand, apple.Owner().Position());
    // Two refusals are tried: the wrong button while swapping is allowed, then the right button
    // while it is not.
    Click(kLeftHand, Trigger);
    HandOn(kLeftHand).SwappingObjectHandEnabled = false;
    Click(kLeftHand, Grip);
    Step(2);
    EXPECT_EQ(HeldBy(kRightHand), &apple);
}

TEST_F(GrabbingTest, AHandOverInsideAStashLeavesNothingInIt) {
    ObjectStash& stash = SpawnStash("");
    Grabbable& apple = SpawnGrabbable(kReach);
    Grab(kRightHand, apple);
    PlaceHand(kRightHand, kInStash);
    // The right hand loses the apple while inside the stash, which must not count as putting it
    // away.
    Grab(kLeftHand, apple);

    EXPECT_TRUE(apple.Owner().IsActive());
    EXPECT_FALSE(stash.HasItems(nullptr));
}

TEST_F(GrabbingTest, AHandBasedStashKeepsEachHandsOwnUpToItsCapacity) {
    SpawnStash(R"("m_handBasedStash": true, "m_capacity": 2)");
    struct Watcher : Entity {
        void OnStashed(const GameEventGrabbableStashed& event) { stashers.push_back(event.m_handSide); }
        std::vector<HandSide> stashers;
    } watcher;
    GameEvent::AddEventTypeCallback<GameEventGrabbableStashed>(&watcher, &Watcher::OnStashed);

    std::vector<Ref<Grabbable>> apples;
    // The right hand fills its capacity of 2, the left one has its own count, and the fourth apple
    // is refused: no event is raised for it and it stays active.
    for (const HandSide side : {kRightHand, kRightHand, kLeftHand, kRightHand}) {
        apples.emplace_back(SpawnGrabbable({0, 3, 0}));
        PutAway(side, *apples.back());
    }
    EXPECT_THAT(watcher.stashers, testing::ElementsAre(kRightHand, kRightHand, kLeftHand));
    EXPECT_TRUE(apples[3]->Owner().IsActive());

    // Clears the refused apple away from the hand, so the press must draw from the stash. It
    // yields the right hand's latest, apples[1], not the left hand's apples[2].
    apples[3]->Destroy();
    Step(2);
    Press(kRightHand);
    EXPECT_EQ(HeldBy(kRightHand), apples[1]);
}

TEST_F(GrabbingTest, WhatIsGrabbedOffAnOpenStashLeavesItsList) {
    // The stashed apple stays visible and can be grabbed directly by the other hand, bypassing the
    // stash's own hand-out. Its entry and its link to the stash must both go.
    ObjectStash& stash = SpawnStash(R"("m_handBasedStash": true, "m_hideOnStashed": false)");
    Grabbable& apple = SpawnGrabbable(kReach);
    PutAway(kRightHand, apple);
    ASSERT_TRUE(stash.HasItems(&HandOn(kRightHand)));

    Grab(kLeftHand, apple);
    EXPECT_FALSE(stash.HasItems(&HandOn(kRightHand)));
    EXPECT_FALSE(apple.m_currentStash);
}

TEST_F(GrabbingTest, GrabsAndReleasesInTheHubAreReported) {
    StartRuntime();
    AnalyticsRecorder analytics;
    StartRig();
    // Throws away what was recorded during startup, so that the list below holds just the grab and
    // the two releases.
    analytics.Take();
    struct Hub : Entity, Platform::IAreaStatus {
        AreaType CurrentArea() const override { return AreaType::Unknown; }
        float TimeEnteredArea() const override { return 0; }
    } hub;
    Platform::IAreaStatus::Instance = &hub;

    Grabbable& apple = SpawnGrabbable(kReach);
    Grab(kRightHand, apple);
    Release(kRightHand);
    // No hand holds the apple any more, so this release is reported with "N/A" as its hand.
    apple.Release(false);

    std::vector<std::string> lines;
    for (const auto& record : analytics.Take()) lines.push_back(record.Text("objectName") + " " + record.Text("hand"));
    EXPECT_THAT(lines, testing::ElementsAre("Apple Right", "Apple Right", "Apple N/A"));
}

}  // namespace
}  // namespace orvex
