/*
 * Drives the tutorial from the saved position to its end. Load restores branch and step and
 * force-completes what lies before them, then Run raises the start events and starts the current
 * step. From then on OnFrame watches that step's IsComplete, and StartNextStep saves the new
 * position and starts the next step or calls Complete, which destroys the object. SetBranch,
 * MoveAheadToStep and CompleteTutorialEarly change the position from outside this loop. The
 * current branch index here and CurrentStepID in the branch together are the position, and Save
 * stores both.
 */
#include "tutorial/tutorial.h"

#include <algorithm>

#include "analytics/analytics_service.h"
#include "analytics/events/tutorial_events.h"
#include "core/saves/objects/tutorial_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable.h"
#include "engine/text/localize.h"
#include "engine/ui/controls/button.h"
#include "player/rig/player.h"
#include "tutorial/scene/tutorial_scene_reference.h"
#include "tutorial/tutorial_branch.h"
#include "tutorial/tutorial_step.h"
#include "ui/pad/device/pad_controller.h"
#include "world/portals/teleport_operations.h"

namespace orvex {
namespace {

using Analytics::AnalyticsService;

TutorialPlayerDataObject& Saved() { return PlayerDataManager::Instance().Get<TutorialPlayerDataObject>(); }

// Puts the first count steps into their finished state without starting them: a count of 3 covers
// indexes 0, 1 and 2. The count must not exceed the number of steps, since the index is not
// checked.
void SkipSteps(const TutorialBranch& branch, int count) {
    for (int index = 0; index < count; ++index) {
        TutorialStep& step = *branch.Steps()[index];
        step.Owner().SetActive(false);
        step.ForceComplete();
    }
}

}  // namespace

DESCRIBE_TYPE(Tutorial) {
    FIELD(m_tutorialID);
    FIELD(m_branches);
    FIELD(m_onStart);
    FIELD(m_onComplete);
    FIELD(m_runOnStart);
    FIELD(m_bladeUnlockable).Required();
    FIELD(m_archeryUnlockable).Required();
}

void Tutorial::Check(Faults& faults) const {
    if (m_branches.empty()) faults.emplace_back("a tutorial needs a branch");
}

void Tutorial::OnCreate() {
    Owner().Persist();
    FindAndStoreAllLocalizeComponents();
    SetLive(this);
}

void Tutorial::OnStart() {
    if (!m_runOnStart) return;
    Load();
    Run();
}

void Tutorial::OnFrame() {
    const Ref<TutorialStep> step = CurrentStep();
    if (!step || !step->IsComplete || IsComplete()) return;
    step->Complete();
    StartNextStep();
}

void Tutorial::OnDestroy() {
    s_tutorialSceneReferences->clear();
    // Another tutorial may have become the live one by now, and its registration must stay.
    if (Instance == this) SetLive(nullptr);
}

// What others see of it

void Tutorial::SetLive(Tutorial* tutorial) {
    // Both instances are set before the status is published, because State reads Instance.
    Instance = tutorial;
    ISkippableTutorial::Instance = tutorial;
    *Platform::TutorialStatus::State = State();
}

void Tutorial::SetCompletedLoading() {
    *s_completedLoading = true;
    *Platform::TutorialStatus::State = State();
}

Tutorial::TutorialState Tutorial::State() {
    // Loading wins over a live instance, so a tutorial counts as active only after
    // SetCompletedLoading.
    if (!*s_completedLoading) return TutorialState::Loading;
    return Instance ? TutorialState::Active : TutorialState::Inactive;
}

void Tutorial::AddSceneReference(TutorialSceneReference& sceneReference) {
    (*s_tutorialSceneReferences)[sceneReference.m_id] = sceneReference;
}

Ref<TutorialSceneReference> Tutorial::GetSceneReference(const std::string& refID) {
    const auto found = s_tutorialSceneReferences->find(refID);
    return found == s_tutorialSceneReferences->end() ? nullptr : found->second;
}

// Progress

Ref<TutorialBranch> Tutorial::BranchAt(int index) const {
    // Callers rely on the empty result for a bad index, for instance a saved branch that does not
    // exist. With three branches, 0 to 2 are valid.
    return index >= 0 && index < std::ssize(m_branches) ? m_branches[index] : nullptr;
}

Ref<TutorialStep> Tutorial::CurrentStep() const {
    const Ref<TutorialBranch> branch = CurrentBranch();
    return branch ? branch->CurrentStep() : nullptr;
}

bool Tutorial::IsComplete() const {
    const Ref<TutorialBranch> branch = CurrentBranch();
    // Running out of steps ends the tutorial only in a branch marked for it. In any other branch
    // the tutorial stays open for a switch.
    return Saved().HasCompleted() || (branch && branch->IsComplete() && branch->CompletesTutorial());
}

bool Tutorial::HasStepReached(std::string_view stepId) const {
    if (Saved().HasCompleted()) return true;
    const int index = GetStepNumber(stepId, m_currentBranchIndex);
    // The index was found in the current branch, so that branch exists. At step 2, the ids of
    // steps 0, 1 and 2 count as reached.
    if (index >= 0) return CurrentBranch()->CurrentStepID >= index;
    // Past the introduction all its steps count as reached; an id found in neither branch does
    // not.
    return m_currentBranchIndex > kIntroductionBranch && GetStepNumber(stepId, kIntroductionBranch) >= 0;
}

bool Tutorial::HasStepReached(std::string_view stepId, int branchIndex) const {
    if (Saved().HasCompleted()) return true;
    // Of the branches the player is not in, only the introduction counts as passed.
    if (branchIndex != m_currentBranchIndex) return branchIndex == kIntroductionBranch;
    return CurrentBranch()->CurrentStepID >= GetStepNumber(stepId, branchIndex);
}

bool Tutorial::IsStep(std::string_view stepId) const {
    const Ref<TutorialStep> step = CurrentStep();
    return step && step->StepID() == stepId;
}

int Tutorial::GetBranchIndex(const TutorialBranch& branch) const {
    const auto found = std::ranges::find(m_branches, &branch, &Ref<TutorialBranch>::Get);
    return found == m_branches.end() ? -1 : static_cast<int>(found - m_branches.begin());
}

int Tutorial::GetStepNumber(std::string_view stepId, int branchIndex) const {
    const Ref<TutorialBranch> branch = BranchAt(branchIndex);
    return branch ? branch->GetStepIndex(stepId) : -1;
}

Tutorial::StepInfo Tutorial::GetStepInfo(std::string_view stepId, int branchIndex) const {
    const int index = GetStepNumber(stepId, branchIndex);
    // The default result has m_stepExist false, which MoveAheadToStep takes as a reason to do
    // nothing.
    if (index < 0) return {};
    return {
        true, branchIndex, index, std::string(stepId), HasStepCompleted(stepId), HasStepReached(stepId, branchIndex)};
}

std::optional<Tutorial::StepPlace> Tutorial::CurrentStepPlace() const {
    const Ref<TutorialStep> step = CurrentStep();
    if (!step) return std::nullopt;
    // A step without a teleport location of its own falls back on its spawn position.
    return StepPlace{step->m_areaType,
                     step->m_teleportLocation ? step->m_teleportLocation : Ref<Object>(step->GetPlayerSpawnPosition())};
}

void Tutorial::Save(int stepReached, int branchID) {
    Saved().SetStepReached(stepReached);
    Saved().SetBranchID(branchID);
}

// Starting

void Tutorial::RestoreProgress() {
    // A saved branch that this tutorial lacks falls back to the introduction.
    m_currentBranchIndex = BranchAt(Saved().BranchID()) ? Saved().BranchID() : kIntroductionBranch;
    UnlockGameModeBasedOnBranch();
    const int count = CurrentBranch()->StepCount();
    const int step = Saved().StepReached();
    // With 5 steps, a saved 7 becomes 4 and a negative value becomes 0. A saved 5 is kept, as it
    // means that the branch had run out of steps, which IsComplete must still be able to see.
    CurrentBranch()->CurrentStepID = std::max(step > count ? count - 1 : step, 0);
}

void Tutorial::Load() {
    SetLive(this);
    RestoreProgress();
    // Must follow RestoreProgress, since the answer depends on the restored branch and step.
    if (IsComplete()) return Complete();

    const TutorialBranch& introduction = *m_branches[kIntroductionBranch];
    if (m_currentBranchIndex > kIntroductionBranch) SkipSteps(introduction, introduction.StepCount());
    // The step at CurrentStepID itself is left alone, because Run will start it.
    SkipSteps(*CurrentBranch(), CurrentBranch()->CurrentStepID);
    // Before the event, so that listeners already see the tutorial as active.
    SetCompletedLoading();
    OnTutorialLoaded->Raise(*this);
}

// Expects Load to have chosen the branch and step.
void Tutorial::Run() {
    if (m_currentBranchIndex > kIntroductionBranch) {
        // So that the world shows what the introduction left behind.
        m_branches[kIntroductionBranch]->CallOnStart();
        m_branches[kIntroductionBranch]->CompleteBranch();
    }
    CurrentBranch()->CallOnStart();
    SetLockQuickPlayButtonIfNeeded(true);
    StartCurrentStep();
    m_onStart.Raise();
    OnTutorialStart->Raise();
}

// Advancing

void Tutorial::StartCurrentStep() {
    // The flag is saved, so a resumed tutorial does not report its start again.
    if (!Saved().HasStarted()) {
        AnalyticsService::EmitEvent(Analytics::Events::TutorialStart{.tutorialID = m_tutorialID});
        Saved().SetHasStarted(true);
    }
    if (!IsComplete()) CurrentBranch()->StartCurrentStep();
}

void Tutorial::StartNextStep() {
    // Counts up before saving, so the save names the step still to be done: finishing step 2
    // stores 3. After the last of 4 steps the index is 4, which is what makes the branch complete.
    Save(++CurrentBranch()->CurrentStepID, m_currentBranchIndex);
    if (IsComplete()) return Complete();
    CurrentBranch()->StartCurrentStep();
    OnTutorialNextStep->Raise();
}

void Tutorial::SetBranch(int branchIndex) {
    // The index must belong to an existing branch, as the result is dereferenced at once.
    TutorialBranch& next = *BranchAt(branchIndex);
    CurrentBranch()->CompleteBranch();
    // Must come before the index changes, because the report takes the current branch as the one
    // being left.
    ReportBranchComplete(next.Owner().Name(), branchIndex);
    m_currentBranchIndex = branchIndex;
    UnlockGameModeBasedOnBranch();
    SetLockQuickPlayButtonIfNeeded(false);
    // Resets the new branch to step 0 and starts that step, so a caller that wants another step
    // has to abandon this one first.
    next.SetBranchActive(true);
    Save(0, branchIndex);
}

void Tutorial::Complete() {
    // Load comes here again in every run after the tutorial was finished. The saved flag keeps the
    // analytics to the first time, while the events below are raised each time.
    if (!Saved().HasCompleted()) {
        AnalyticsService::EmitEvent(Analytics::Events::TutorialComplete{.tutorialID = m_tutorialID});
        ReportBranchComplete("None", -1);
        Saved().SetHasCompleted(true);
    }
    OnTutorialComplete->Raise();
    SetLockQuickPlayButtonIfNeeded(false);
    m_onComplete.Raise();
    // Load returns early for a finished tutorial, so without this call the state would stay at
    // loading.
    SetCompletedLoading();
    // Cleared after the events, so that their listeners can still reach the tutorial through
    // Instance.
    SetLive(nullptr);
    Destroy(Owner());
}

void Tutorial::ReportBranchComplete(const std::string& nextBranchID, int nextBranchIndex) const {
    AnalyticsService::EmitEvent(Analytics::Events::TutorialBranchComplete{.tutorialID = m_tutorialID,
                                                                          .branchID = CurrentBranch()->Owner().Name(),
                                                                          .branchNumber = m_currentBranchIndex,
                                                                          .nextBranchID = nextBranchID,
                                                                          .nextBranchNumber = nextBranchIndex});
}

// Skipping

void Tutorial::AbandonCurrentStep() const {
    // Leaves CurrentStepID as it is; the caller has to choose the new position.
    const Ref<TutorialStep> step = CurrentStep();
    if (!step) return;
    step->Abandon();
    step->Owner().SetActive(false);
}

void Tutorial::MoveAheadToStep(const std::string& stepId, int branchIndex) {
    const StepInfo target = GetStepInfo(stepId, branchIndex);
    // Only moves ahead: a step that is unknown, already reached or completed leaves everything
    // unchanged.
    if (!target.m_stepExist || target.m_isReached || target.m_isCompleted || !CurrentBranch()) return;

    AbandonCurrentStep();
    if (m_currentBranchIndex < branchIndex) {
        // Covers the whole branch from index 0, including steps that the player has already done.
        SkipSteps(*CurrentBranch(), CurrentBranch()->StepCount());
        SetBranch(branchIndex);
        AbandonCurrentStep();  // The switch has started the first step.
    }
    m_currentBranchIndex = branchIndex;
    // For a target at index 3 this finishes steps 0 to 2, and step 3 is started below.
    SkipSteps(*CurrentBranch(), target.m_stepIndex);
    CurrentBranch()->CurrentStepID = target.m_stepIndex;
    // Replaces the step 0 that SetBranch has saved when the branch changed.
    Save(target.m_stepIndex, branchIndex);
    CurrentBranch()->StartCurrentStep();
    OnTutorialNextStep->Raise();
}

void Tutorial::CompleteTutorialEarly() {
    AbandonCurrentStep();
    // From the introduction it jumps to the last branch in the list, index 2 of three; a player in
    // a later branch stays there. With no branches the index becomes -1 and the check below
    // returns.
    if (m_currentBranchIndex <= kIntroductionBranch) m_currentBranchIndex = static_cast<int>(m_branches.size()) - 1;
    const Ref<TutorialBranch> branch = CurrentBranch();
    if (!branch) return;
    branch->CurrentStepID = branch->StepCount() - 1;
    Save(branch->CurrentStepID, m_currentBranchIndex);
    Complete();
}

// Its effects on the game

void Tutorial::UnlockGameModeBasedOnBranch() const {
    if (m_currentBranchIndex == kArcheryBranch) m_archeryUnlockable->Unlock();
    if (m_currentBranchIndex == kBladeBranch) m_bladeUnlockable->Unlock();
}

void Tutorial::SetLockQuickPlayButtonIfNeeded(bool locking) const {
    // Locking is refused after the introduction, but unlocking goes through in any branch, as
    // SetBranch and Complete need.
    if (!Player::Instance || (locking && m_currentBranchIndex > kIntroductionBranch)) return;
    const Ref<PadController> pad = Player::Instance->m_pad.As<PadController>();
    if (!pad) return;
    // Inactive children are included, since the button may sit on a panel that is not showing.
    for (const auto& travel : pad->m_padCanvasTransform->GetComponentsInChildren<TeleportUIButton>(Inactive::Include)) {
        const Ref<Button> button = travel->GetComponent<Button>();
        // Ends the search at the first quick play button.
        if (button && travel->m_areaType == AreaType::QuickPlay) return button->SetInteractable(!locking);
    }
}

void Tutorial::FindAndStoreAllLocalizeComponents() {
    // Gathered once when the object is created, inactive texts included, so that
    // LocalizeEverything need not search again.
    m_localizeComponents = GetComponentsInChildren<Localize>(Inactive::Include);
}

void Tutorial::LocalizeEverything() {
    for (const Ref<Localize>& text : m_localizeComponents) {
        if (text) text->OnLocalize();
    }
}

}  // namespace orvex
