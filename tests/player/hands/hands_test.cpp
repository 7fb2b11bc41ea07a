/*
 * Tests the hand's finger poses, the index of listed poses, and the fingertip that pokes widgets.
 * Finger checks set controller values, step frames and read joint angles from the skeleton; the
 * poke test moves a hand into a recording widget and compares the order of its callbacks.
 */
#include "player/hands/hand_poses_holder.h"
#include "player/hands/hand_skeleton.h"
#include "player/hands/ui_toucher.h"
#include "player/rig/wrist_pad.h"
#include "support/game/rig_test.h"

namespace orvex {
namespace {

// Writes the callbacks into one string, so a single comparison checks both which ones came and in
// what order. Stays are counted apart, as their number depends on the frames spent inside.
class PokeDiary : public Component, public ITouchable, public IPokeDetector {
    DECLARE_TYPE(PokeDiary, Component, ITouchable, IPokeDetector);

public:
    void SetDetected(IHand&, bool isDetected) override { story += isDetected ? "detected " : "lost "; }
    void TouchUI(IHand& hand, bool) override { story += hand.Side() == HandSide::Left ? "left " : "right "; }
    void StayInUI(IHand&) override { ++stays; }
    void ReleaseUI(IHand&) override { story += "released"; }

    std::string story;
    int stays = 0;
};

DESCRIBE_TYPE(PokeDiary) {}

class HandsTest : public RigTest {
protected:
    static HandSkeleton& Skeleton() { return *HandOn(kRightHand).Skeleton(); }
    static Ref<HandPose> Pose(const std::string& name) { return Content::Load<HandPose>("player/poses#" + name); }
    /// In degrees, at the middle joint: 18 when relaxed and 80 in a fist.
    static float Bend(const std::string& finger) {
        return Angle(Skeleton().m_rootBone->FindDescendant(finger + "_2")->LocalRotation(), Quat());
    }
};

TEST_F(HandsTest, FingersFollowTheTriggerAndTheGripUnlessAPoseIsSet) {
    Controller(kRightHand).trigger = 0.25F;
    Step();
    // The index finger follows the trigger in proportion: 18 + 0.25 * 62 = 33.5.
    EXPECT_NEAR(Bend("index"), 33.5F, 0.1F);
    EXPECT_NEAR(Bend("pinky"), 18, 0.1F);

    // In proportion, a grip of 0.01 would bend the finger by less than one degree. Instead it
    // starts a timed move to the fist, a third of which is done after three frames.
    Controller(kRightHand).grip = 0.01F;
    Controller(kRightHand).touchesThumbRest = true;
    Step(3);
    EXPECT_NEAR(Bend("pinky"), 18 + 62.0F / 3, 0.1F);
    StepSeconds(0.1F);
    EXPECT_NEAR(Bend("thumb"), 32, 0.1F);

    Skeleton().OverrideBlendFactor = true;
    // Replaces the trigger's 0.25, so the index goes to 18 + 0.5 * 62 = 49.
    Skeleton().m_manualBlendFactor = 0.5F;
    Step();
    EXPECT_NEAR(Bend("index"), 49, 0.1F);

    // The manual blend is still on, yet the index reads 4, outside the range from 18 to 80: the
    // set pose wins.
    Skeleton().SetPoses(nullptr, Pose("point"));
    Step();
    EXPECT_NEAR(Bend("index"), 4, 0.1F);
}

TEST_F(HandsTest, EveryListedPoseFitsTheHandAndIsFoundByItsIndex) {
    const HandPosesHolder& holder = *HandPosesHolder::Instance;
    Ref<HandPose> found;
    for (const Ref<HandPose>& pose : holder.HandPoses()) {
        EXPECT_TRUE(Skeleton().ApplyPose(*pose)) << pose->m_id;
        EXPECT_TRUE(holder.TryGetPose(holder.GetPoseIndex(pose), found));
        EXPECT_EQ(found, pose);
    }

    HandPose unlisted = *Pose("fist");
    // One bone short, the copy no longer fits the skeleton and must be refused.
    unlisted.m_boneTransforms.pop_back();
    EXPECT_FALSE(Skeleton().ApplyPose(unlisted));
    EXPECT_FALSE(holder.TryGetPose(holder.GetPoseIndex(unlisted), found));
    // The size is the first index past the end.
    EXPECT_FALSE(holder.TryGetPose(static_cast<int>(holder.HandPoses().size()), found));
}

TEST_F(HandsTest, AFingertipPokesWidgetsAndKnowsItsDirectionWhileThePadIsHeld) {
    struct Pad : Entity, IWristPad {
        Ref<IHand> InteractionHand() const override { return nullptr; }
    } pad;
    Rig().m_pad = &pad;
    const Ref<UIToucher> finger = HandOn(kLeftHand).UIToucher();
    PokeDiary& widget = Spawn<PokeDiary>(R"({ "layer": "UI", "position": [-0.25, 1.1, 0.8],
        "BoxCollider": { "m_size": [0.3, 0.3, 0.2] }, "PokeDiary": {} })");
    Step(2);
    pad.m_onGrabbed.Raise();

    // The near face of the box is at z 0.7, since it is 0.2 deep around 0.8.
    MoveHand(kLeftHand, {-0.25F, 1.1F, 0.7F}, 0.5F);
    EXPECT_EQ(widget.story, "detected left ");
    EXPECT_GT(widget.stays, 0);

    pad.m_onReleaseDelayStarted.Raise();
    MoveHand(kLeftHand, {-0.25F, 1.1F, 0.3F}, 0.5F);
    EXPECT_EQ(widget.story, "detected left lost released");
    // The hand has just moved back at -0.8, but the history still holds the push inwards, 0.4 in
    // 0.5 seconds. Recording therefore ends when the release delay starts.
    EXPECT_NEAR(Distance(finger->m_velocityHistory.Average(), {0, 0, 0.8F}), 0, 0.01F);
}

}  // namespace
}  // namespace orvex
