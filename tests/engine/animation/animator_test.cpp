#include "engine/animation/animator/animator.h"

#include "puppet.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class HideOnEnter : public StateBehaviour {
    DECLARE_TYPE(HideOnEnter, StateBehaviour);

    void OnStateEnter(Animator& animator) override { animator.Owner().SetActive(false); }
};

DESCRIBE_TYPE(HideOnEnter) {}

class AnimatorTest : public SceneTest {
protected:
    AnimatorTest() {
        Content::Define("controller", R"({ "type": "AnimatorController",
            "triggers": ["Jump", "Vanish"], "bools": ["Open", "Held"], "floats": { "Pace": 1, "Pull": 0 },
            "states": [
                { "name": "Idle" },
                { "name": "Jump", "on": "Jump", "next": "Idle", "speedParameter": "Pace", "clip": { "type": "AnimationClip",
                  "tracks": { "Body:position.y": [[0, 0], [1, 4]] }, "events": [[1, "Note", ["landed"]]] } },
                { "name": "Open", "clip": { "type": "AnimationClip", "loop": true, "length": 1, "tracks": { "Body:position.y": 9 } } },
                { "name": "Lever", "on": "Held && Pull > 0.1", "timeParameter": "Pull",
                  "clip": { "type": "AnimationClip", "tracks": { "Body:position.y": [[0, 0], [2, 8]] } } },
                { "name": "Gone", "on": "Vanish", "behaviours": [{ "type": "HideOnEnter" }] } ],
            "transitions": [
                { "from": "Idle", "to": "Open", "when": "Open", "fade": 1 },
                { "from": "Open", "to": "Idle", "when": "!Open", "exitTime": 0.5 } ],
            "layers": [{ "weight": 0, "states": [
                { "name": "High", "clip": { "type": "AnimationClip", "tracks": { "Body:position.y": 21 } } } ] }] })");
        animator =
            Spawn<Animator>(R"({ "Puppet": {}, "Animator": { "m_controller": "@controller", "m_lookAtBone": "Body" },
            "children": [{ "name": "Body", "position": [0, 1, 0] }] })");
    }

    float HeightAfter(int quarters) {
        Step(quarters, 0.25f);
        return Find("Body").LocalPosition().y;
    }

    Ref<Animator> animator;
};

TEST_F(AnimatorTest, ATriggerPlaysItsStateOnceAndThePoseReturnsToRest) {
    animator->SetTrigger("jump");
    EXPECT_EQ(HeightAfter(2), 1);
    animator->SetTrigger("Jump");
    EXPECT_EQ(HeightAfter(3), 3);
    EXPECT_EQ(animator->NormalizedTime(), 0.75f);
    EXPECT_EQ(HeightAfter(8), 1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_THAT(Find<Puppet>().notes, ElementsAre("landed"));

    Find("Body").SetLocalPosition({0, 5, 0});
    EXPECT_EQ(HeightAfter(1), 5);
}

TEST_F(AnimatorTest, SpeedsMultiplyAndATriggerRestartsItsOwnState) {
    EXPECT_EQ(animator->ClipLength("Lever"), 2);
    animator->SetSpeed(0.5f);
    animator->SetFloat("Pace", 3);
    animator->Play("Jump");
    EXPECT_EQ(HeightAfter(2), 3);
    animator->SetTrigger("Jump");
    EXPECT_EQ(HeightAfter(1), 1.5f);
}

TEST_F(AnimatorTest, FadesInAndLeavesALoopOnlyAtItsExitTime) {
    animator->SetBool("Open", true);
    EXPECT_EQ(HeightAfter(2), 5);
    EXPECT_EQ(HeightAfter(2), 9);
    animator->SetBool("Open", false);
    EXPECT_EQ(HeightAfter(2), 9);
    EXPECT_EQ(HeightAfter(1), 1);
}

TEST_F(AnimatorTest, AParameterCanScrubAClipUnderAWeightedLayer) {
    animator->SetFloat("Pull", 0.625f);
    EXPECT_EQ(HeightAfter(1), 1);
    animator->SetBool("Held", true);
    EXPECT_EQ(HeightAfter(5), 5);
    animator->SetLayerWeight(1, 0.25f);
    EXPECT_EQ(HeightAfter(1), 9);
}

TEST_F(AnimatorTest, HoldsWhileDisabledAndResetsWhenDeactivated) {
    animator->SetTrigger("Jump");
    HeightAfter(2);
    animator->SetEnabled(false);
    EXPECT_EQ(HeightAfter(9), 2);
    animator->SetEnabled(true);
    EXPECT_EQ(HeightAfter(1), 3);

    animator->SetBool("Held", true);
    animator->SetTrigger("Vanish");
    HeightAfter(1);
    EXPECT_FALSE(animator->Owner().IsActive());
    animator->Owner().SetActive(true);
    EXPECT_EQ(HeightAfter(1), 1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("Held"));
}

TEST_F(AnimatorTest, RebindingTakesNewRestValuesButNeverItsOwnPose) {
    animator->SetTrigger("Jump");
    HeightAfter(3);
    animator->Rebind();
    EXPECT_EQ(HeightAfter(1), 1);

    Find("Body").SetLocalPosition({0, -2, 0});
    animator->Rebind();
    animator->SetTrigger("Jump");
    EXPECT_EQ(HeightAfter(8), -2);
}

TEST_F(AnimatorTest, TheLookAtWeightDoesNotAddUpOverFrames) {
    animator->SetLookAtPosition({5, 1, 0});
    animator->SetLookAtWeight(0.5f);
    Step(10);
    EXPECT_NEAR(Find("Body").Euler().y, 45, 0.01f);
    animator->SetLookAtWeight(0);
    Step();
    EXPECT_LT(Distance(Find("Body").Forward(), kForward), 1e-5f);
}

TEST_F(AnimatorTest, ReportsUnknownNamesAndMalformedConditions) {
    const ExpectedErrors errors{"\"fast\" is not a number"};
    Content::Define("faulty", R"({ "type": "AnimatorController",
        "states": [{ "name": "A", "on": "Go", "next": "B" }, { "name": "C", "on": "Pace > fast" }] })");
    Faults faults;
    Content::Load<AnimatorController>("faulty")->Check(faults);
    EXPECT_THAT(faults, ElementsAre(HasSubstr("parameter \"Go\""), HasSubstr("state \"B\"")));
}

}  // namespace
}  // namespace engine
