/*
 * Runs the fixture's small tutorial through finishing, branching, jumping, resuming and early
 * completion, and checks the traces each leaves in the save, the unlockables, the rig and the
 * scene. RunTutorial spawns, loads and runs it, and FinishStep marks the current step complete and
 * lets one frame pass before the result is read. The saved data outlives a tutorial, so tests that
 * run several in turn call Forget between them. Saved steps are indices within their branch,
 * counted from 0.
 */
#include "core/unlockables/unlockable.h"
#include "player/grabbing/object_stash.h"
#include "tutorial/scene/tutorial_constraint.h"
#include "tutorial/tutorial_test.h"

namespace orvex {
namespace {

using State = Tutorial::TutorialState;

// Spliced into step a as its components and children. The step itself stops hand swapping, and its
// start event switches on the child's constraints. The tests that use it grab no blade, so the
// step stays current until something else ends it.
constexpr std::string_view kConstrainedGrab = R"(
    "TutorialStepObjectGrab": { "m_disableHandSwapping": true, "m_objects": [{ "m_grabbableTag": "Blade" }],
      "m_onStart": [{ "target": "Constraint", "call": "EnableConstraints" }] },
    "children": [{ "name": "Constraint",
      "TutorialConstraint": { "m_disableMovement": true, "m_disableSnapTurn": true, "m_disableForceGrab": true } }])";

TEST_F(TutorialTest, ReportsAndSavesItsWayToTheEnd) {
    AnalyticsRecorder& analytics = RestartWithAnalytics();
    EXPECT_EQ(*Platform::TutorialStatus::State, State::Loading);
    // The Ref becomes null once the tutorial is destroyed, which is how the test later sees that
    // it has removed itself.
    const Ref<Tutorial> tutorial = RunTutorial();
    EXPECT_EQ(*Platform::TutorialStatus::State, State::Active);
    FinishStep();
    EXPECT_FALSE(Find("a").IsActive());
    EXPECT_TRUE(Find("b").IsActive());
    EXPECT_EQ(Saved().StepReached(), 1);

    // Leaves the introduction while b is still current. The steps of a branch left behind count as
    // completed, so c does although it never ran, while bow_2 and the other branch do not count as
    // reached.
    tutorial->SetBranch(Tutorial::kArcheryBranch);
    EXPECT_TRUE(tutorial->ArcheryUnlockable()->IsUnlocked());
    EXPECT_FALSE(tutorial->BladeUnlockable()->IsUnlocked());
    EXPECT_TRUE(tutorial->HasStepCompleted("c"));
    EXPECT_FALSE(tutorial->HasStepReached("bow_2"));
    EXPECT_FALSE(tutorial->HasStepReached("blade_1", Tutorial::kBladeBranch));
    // Finishes bow_1 and bow_2. The Bows branch has m_completeTutorialOnFinish set, so its last
    // step ends the whole tutorial.
    FinishStep();
    FinishStep();
    EXPECT_FALSE(tutorial);
    EXPECT_EQ(*Platform::TutorialStatus::State, State::Inactive);

    // The save now says completed, so this load must report nothing more and leave no Instance.
    SpawnTutorial().Load();  // As in a later run.
    std::string told;
    for (const auto& record : analytics.Take()) {
        if (record.Name().starts_with("Tutorial")) told += record.Name().substr(8) + " ";
    }
    // In order: the start, a completed, the introduction left through SetBranch without a
    // completion for b, bow_1, bow_2, the end of the tutorial, and last the end of its branch.
    EXPECT_EQ(told, "Start StepComplete BranchComplete StepComplete StepComplete Complete BranchComplete ");
    EXPECT_FALSE(Tutorial::Instance);
}

TEST_F(TutorialTest, TheStashedWeaponChoosesTheBranchOnce) {
    AnalyticsRecorder& analytics = RestartWithAnalytics();
    const Ref<Tutorial> tutorial = RunTutorial(R"("TutorialStepBackpack": { "m_branchOnCompletion": true,
        "m_grabbableObjects": [{ "m_grabbableTag": "Blade", "m_wantedBranchID": 2 }, { "m_grabbableTag": "Bow", "m_wantedBranchID": 1 }] })");
    auto& apple = Spawn<Grabbable>(R"({ "from": "@templates/grabbing/apple" })");
    auto& bow = Spawn<Grabbable>(R"({ "from": "@templates/grabbing/apple", "tag": "Bow" })");
    // Drops the records made so far, so that the start of the tutorial is not in the list compared
    // below.
    analytics.Take();
    // The apple carries neither wanted tag, so stashing it must not complete the step.
    ObjectStash::OnObjectStashed->Raise(apple);
    EXPECT_EQ(StepNow(), "a");

    // Raised twice before a frame passes: the second must not complete the step or choose a branch
    // again, which would show as repeated records or a step beyond bow_1.
    ObjectStash::OnObjectStashed->Raise(bow);
    ObjectStash::OnObjectStashed->Raise(bow);
    Step(2);
    std::string told;
    for (const auto& record : analytics.Take()) told += record.Name() + " ";
    // The branch is left before the choice is reported, which still names the introduction.
    EXPECT_EQ(told, "TutorialBranchComplete Unlockable TutorialStepComplete ");
    EXPECT_EQ(StepNow(), "bow_1");
    EXPECT_FALSE(Find("a").IsActive());
    EXPECT_EQ(std::pair(Saved().BranchID(), Saved().StepReached()), std::pair(1, 0));
    EXPECT_TRUE(tutorial->ArcheryUnlockable()->IsUnlocked());
    EXPECT_FALSE(tutorial->BladeUnlockable()->IsUnlocked());
}

TEST_F(TutorialTest, ResumesFromAnySave) {
    const struct {
        // The branch comes first here, but Tutorial::Save takes the step first. A step past either
        // end goes to the nearest one, so 9 gives bow_2 and -4 gives bow_1. An unknown branch
        // falls back to the introduction and keeps its step, so {7, 1} gives b.
        int branch, step;
        std::string_view resumesAt;
    } saves[] = {{2, 1, "blade_2"}, {1, 9, "bow_2"}, {1, -4, "bow_1"}, {7, 1, "b"}, {-1, -1, "a"}};
    for (const auto& save : saves) {
        Forget();
        Tutorial::Save(save.step, save.branch);
        RunTutorial();
        EXPECT_EQ(StepNow(), save.resumesAt);
        EXPECT_TRUE(Find(save.resumesAt).IsActive());
    }

    // A completed save wins over its position, even one with an unknown branch: loading leaves no
    // tutorial.
    Forget();
    Tutorial::Save(0, 7);
    Saved().SetHasCompleted(true);
    SpawnTutorial().Load();
    EXPECT_FALSE(Tutorial::Instance);
}

TEST_F(TutorialTest, JumpsOnlyAhead) {
    Tutorial& tutorial = RunTutorial();
    // blade_2 is not a step of the archery branch, so the call changes nothing.
    tutorial.MoveAheadToStep("blade_2", Tutorial::kArcheryBranch);
    EXPECT_EQ(StepNow(), "a");
    tutorial.MoveAheadToStep("blade_2", Tutorial::kBladeBranch);
    // blade_1 lies behind the step just reached, so this call is ignored. The jump before it also
    // saves branch 2, step 1 and unlocks the blades, as reaching the branch step by step would.
    tutorial.MoveAheadToStep("blade_1", Tutorial::kBladeBranch);
    EXPECT_EQ(StepNow(), "blade_2");
    EXPECT_EQ(std::pair(Saved().BranchID(), Saved().StepReached()), std::pair(2, 1));
    EXPECT_FALSE(Find("a").IsActive() || Find("blade_1").IsActive());
    EXPECT_TRUE(tutorial.BladeUnlockable()->IsUnlocked());
}

TEST_F(TutorialTest, AStepThatIsCutShortGivesEverythingBack) {
    // Read before any constraint is on, as the value that must come back exactly.
    const float reach = HandOn(kRightHand).GrabMaxDistance();
    // The early completion has to come last: Forget wipes the save at the top of each round, and
    // the checks after the loop read what that final round left.
    for (const bool finishes : {false, true}) {
        Forget();
        Tutorial& tutorial = RunTutorial(kConstrainedGrab);
        // Shows that the restrictions did take hold. Without this, the checks for their release
        // would pass on a step that never applied them.
        ASSERT_TRUE(Rig().LocomotionBlock.IsLocked());
        ASSERT_FALSE(HandOn(kLeftHand).SwappingObjectHandEnabled);
        finishes ? tutorial.CompleteTutorialEarly() : tutorial.MoveAheadToStep("bow_2", Tutorial::kArcheryBranch);
        EXPECT_FALSE(Rig().LocomotionBlock.IsLocked() || Rig().SnapTurnBlock.IsLocked());
        EXPECT_TRUE(HandOn(kLeftHand).SwappingObjectHandEnabled);
        EXPECT_EQ(HandOn(kRightHand).GrabMaxDistance(), reach);
    }
    EXPECT_TRUE(Saved().HasCompleted());
    // Completing early from the introduction still records a weapon branch, the blades.
    EXPECT_EQ(Saved().BranchID(), Tutorial::kBladeBranch);
}

TEST_F(TutorialTest, AConstraintKeepsTheGrabDistanceHoweverItIsCalled) {
    const float reach = HandOn(kRightHand).GrabMaxDistance();
    auto& constraint = Spawn<TutorialConstraint>(R"({ "TutorialConstraint": { "m_disableForceGrab": true } })");
    // Disabling before anything was enabled must not write back a distance that was never stored.
    constraint.DisableConstraints();
    EXPECT_EQ(HandOn(kRightHand).GrabMaxDistance(), reach);
    constraint.EnableConstraints();
    // The second call finds the distance already at 0.1. If it stored that as the value to
    // restore, the last check would get 0.1 instead of the original reach.
    constraint.EnableConstraints();
    EXPECT_EQ(HandOn(kRightHand).GrabMaxDistance(), 0.1F);
    constraint.DisableConstraints();
    EXPECT_EQ(HandOn(kRightHand).GrabMaxDistance(), reach);
}

TEST_F(TutorialTest, TheWorldFollowsItsProgress) {
    // Later returns when b is reached, Afterwards when the tutorial ends, since no mode is given,
    // and Handled is switched on by the handler once c is reached.
    Spawn(R"({ "children": [{ "name": "Later" }, { "name": "Afterwards" }, { "name": "Handled", "active": false },
        { "DisableDuringTutorial": { "m_mode": "StepReached", "m_stepReachedName": "b", "m_objectsToDisable": ["Later"] } },
        { "DisableDuringTutorial": { "m_objectsToDisable": ["Afterwards"] } },
        { "name": "Handler", "active": false, "TutorialHandler": { "m_stepReachedName": "c",
          "m_onMinStep": [{ "target": "Handled", "call": "SetActive", "with": [true] }] } }] })");
    const auto shown = [] {
        return std::tuple(Find("Later").IsActive(), Find("Handled").IsActive(), Find("Afterwards").IsActive());
    };
    // A frame passes before there is a tutorial, so the objects above start first. The handler
    // does the opposite and wakes when the tutorial is already running.
    Step();
    Tutorial& tutorial = RunTutorial();
    Find("Handler").SetActive(true);
    Step();
    EXPECT_EQ(shown(), std::tuple(false, false, false));
    FinishStep();
    EXPECT_EQ(shown(), std::tuple(true, false, false));
    FinishStep();
    EXPECT_EQ(shown(), std::tuple(true, true, false));
    tutorial.CompleteTutorialEarly();
    EXPECT_EQ(shown(), std::tuple(true, true, true));
}

}  // namespace
}  // namespace orvex
