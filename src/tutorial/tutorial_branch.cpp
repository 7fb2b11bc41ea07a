/*
 * Keeps the position within a list of steps and starts the step at that position. Tutorial moves
 * CurrentStepID and calls in here; this class does not advance by itself. The start and completion
 * lists are raised separately from the steps, so Tutorial can replay them for a branch whose steps
 * it skips.
 */
#include "tutorial/tutorial_branch.h"

#include "tutorial/tutorial_step.h"

namespace orvex {

DESCRIBE_TYPE(TutorialBranch) {
    FIELD(m_completeTutorialOnFinish);
    FIELD(m_steps);
    FIELD(m_onStart);
    FIELD(m_onComplete);
    OPERATION(CallOnStart);
    OPERATION(CompleteBranch);
}

Ref<TutorialStep> TutorialBranch::CurrentStep() const {
    // Guards both ends of the range, because CurrentStepID is public and equals the step count at
    // the end.
    return CurrentStepID >= 0 && !IsComplete() ? m_steps[CurrentStepID] : nullptr;
}

int TutorialBranch::GetStepIndex(std::string_view stepID) const {
    for (int index = 0; index < StepCount(); ++index) {
        if (m_steps[index]->StepID() == stepID) return index;
    }
    return -1;
}

void TutorialBranch::StartCurrentStep() {
    const Ref<TutorialStep> step = CurrentStep();
    if (!step) return;
    // The step gets its branch before it starts, so that StartStep can already use it.
    step->AssignToBranch(*this);
    step->StartStep();
}

void TutorialBranch::SetBranchActive(bool toActive) {
    m_isActive = toActive;
    if (!toActive) return;
    CallOnStart();
    // Starts over even if the branch had got further before.
    CurrentStepID = 0;
    StartCurrentStep();
}

void TutorialBranch::CompleteBranch() {
    m_onComplete.Raise();
    m_isActive = false;
}

}  // namespace orvex
