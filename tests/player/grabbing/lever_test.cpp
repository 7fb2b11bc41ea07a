/*
 * Tests a lever that a hand grabs and swings between two ends, from how it pins the hand to how it
 * gives it back. The fixture spawns the lever from a template and counts its pulls through an
 * event, while TakeHold and MoveHand supply the motion. The hand must reach the grip before the
 * button goes down.
 */
#include "player/grabbing/grabbable_interaction.h"
#include "player/rig/wrist_pad.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

// With the hand here the arm tilts 35 degrees; at kPulled it tilts -35, and halfway, at z 1.0, it
// stands at 0.
constexpr Vec3 kAtRest{0, 1.32F, 1.19F};
constexpr Vec3 kPulled{0, 1.32F, 0.81F};

class LeverTest : public RigTest {
protected:
    GrabbableInteraction& SpawnLever(std::string_view fields = "") {
        auto& lever = Spawn<GrabbableInteraction>(fmt::format(
            R"({{ "from": "@templates/grabbing/lever", "position": [0, 1, 1], "GrabbableInteraction": {{ {} }} }})",
            fields));
        lever.m_onMaxValueReached.Subscribe(&listener, [this] { ++pulls; });
        return lever;
    }

    void TakeHold(HandSide side) {
        PlaceHand(side, kAtRest);
        Press(side);
    }

    // DeltaAngle gives a signed angle, so 325 degrees reads as -35.
    static float Tilt() { return DeltaAngle(0, Find("Arm").LocalEuler().x); }

    int pulls = 0;
};

TEST_F(LeverTest, ItPinsTheHandFiresOnceAPullAndSpringsBack) {
    const GrabbableInteraction& lever = SpawnLever();
    TakeHold(kLeftHand);
    EXPECT_FALSE(HandOn(kLeftHand).IsFree());

    // The target is 0.1 off to the side, yet the shown hand must stay on the grip.
    MoveHand(kLeftHand, kPulled + kRight * 0.1F, 0.3F);
    Step(5);
    EXPECT_EQ(pulls, 1);
    EXPECT_NEAR(Tilt(), -35, 1);
    EXPECT_NEAR(Distance(HandOn(kLeftHand).Owner().Position(), Find("Grip").Position()), 0, 1e-3F);

    // Going back only halfway does not arm the lever again, so the count stays at 1; a full return
    // does.
    MoveHand(kLeftHand, Lerp(kAtRest, kPulled, 0.5F), 0.2F);
    MoveHand(kLeftHand, kPulled, 0.2F);
    EXPECT_EQ(pulls, 1);
    MoveHand(kLeftHand, kAtRest, 0.3F);
    MoveHand(kLeftHand, kPulled, 0.3F);
    EXPECT_EQ(pulls, 2);

    Release(kLeftHand);
    StepSeconds(0.5F);
    EXPECT_FALSE(lever.GrabbingHand());
    EXPECT_NEAR(Tilt(), 35, 0.1F);
}

TEST_F(LeverTest, ARatchetOnlyGoesForwardAndClicksOnTheWay) {
    GrabbableInteraction& lever =
        SpawnLever(R"("m_onlyIncreaseValue": true, "m_useIncreaseValueEvent": true, "m_increaseValueThreshold": 0.2)");
    int clicks = 0;
    lever.m_onIncreaseValueReached.Subscribe(&listener, [&clicks] { ++clicks; });
    TakeHold(kRightHand);
    // Half the range passes the steps at 0.2 and 0.4, hence two clicks. The way back moves
    // nothing.
    MoveHand(kRightHand, Lerp(kAtRest, kPulled, 0.5F), 0.5F);
    MoveHand(kRightHand, kAtRest, 0.5F);

    EXPECT_EQ(clicks, 2);
    EXPECT_NEAR(Tilt(), 0, 1);
}

TEST_F(LeverTest, HoweverTheGripEndsTheHandIsGivenBackWhole) {
    struct Pad : Entity, IWristPad {
        Ref<IHand> InteractionHand() const override { return nullptr; }
    } pad;
    Rig().m_pad = &pad;
    GrabbableInteraction& lever = SpawnLever();
    // Destroying the lever has to come last, as all rounds share the same one.
    const std::function<void()> endings[] = {
        [&] { MoveHand(kRightHand, kAtRest + kRight * 0.5F, 0.2F); },
        [&] { pad.OnGrabStart.Raise(); },
        [&] { Destroy(lever.Owner()); },
    };
    for (const auto& end : endings) {
        TakeHold(kRightHand);
        // A pull of 0.3 to the side only makes the controller vibrate; the first ending shows that
        // 0.5 breaks the grip.
        MoveHand(kRightHand, kAtRest + kRight * 0.3F, 0.2F);
        EXPECT_GT(Vibration(kRightHand), 0);
        end();
        // The shown hand must follow to this point, which proves that it is no longer pinned.
        PlaceHand(kRightHand, kUp);

        const Hand& hand = HandOn(kRightHand);
        EXPECT_TRUE(hand.IsFree() && hand.PullingAndGrabbingEnabled());
        EXPECT_NEAR(Distance(hand.Owner().Position(), kUp), 0, 1e-3F);
        EXPECT_EQ(Vibration(kRightHand), 0);
        Release(kRightHand);
    }
}

TEST_F(LeverTest, ItOutlivesTheRigThatHoldsIt) {
    SpawnLever();
    TakeHold(kRightHand);
    Rig().DestroyImmediate();
    Step(3);
    SpawnRig();
    // Clears the press left over from the destroyed rig, so that the next TakeHold is a fresh one.
    Release(kRightHand);

    TakeHold(kRightHand);
    MoveHand(kRightHand, kPulled, 0.3F);
    EXPECT_EQ(pulls, 1);
}

}  // namespace
}  // namespace orvex
