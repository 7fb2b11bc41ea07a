/*
 * Two components react to how far the tutorial has got, and both count a missing tutorial as
 * reached. Each looks at the state on start and listens to the tutorial's events for what is still
 * to come. DisableDuringTutorial settles everything in Validate and destroys itself once the point
 * is reached, while TutorialHandler stays and drops each subscription after its list has run.
 */
#include "tutorial/scene/progress_watchers.h"

#include "core/saves/objects/tutorial_data.h"
#include "core/saves/player_data_manager.h"
#include "tutorial/tutorial.h"

namespace orvex {
namespace {

void SetAllActive(const std::vector<Ref<Object>>& objects, bool active) {
    for (const Ref<Object>& object : objects) {
        // Empty entries in the lists are allowed.
        if (object) object->SetActive(active);
    }
}

}  // namespace

DESCRIBE_TYPE(DisableDuringTutorial) {
    FIELD(m_mode);
    FIELD(m_stepReachedName);
    FIELD(m_specificBranch);
    FIELD(m_stepBranchIndex);
    FIELD(m_validateOnStart);
    FIELD(m_validateOnLoaded);
    FIELD(m_validateOnTutorialStart);
    FIELD(m_objectsToDisable);
    FIELD(m_objectsToEnable);
    FIELD(m_onBeforeReached);
    FIELD(m_onStep);
    FIELD(m_onAfterReached);
}

void DisableDuringTutorial::OnStart() {
    // A finished save subscribes to nothing, so this one check is what settles the objects.
    if (PlayerDataManager::Instance().Get<TutorialPlayerDataObject>().HasCompleted()) {
        if (m_validateOnStart) Validate();
        return;
    }
    Tutorial::OnTutorialComplete->Subscribe(this, &Self::Validate);
    Tutorial::OnTutorialNextStep->Subscribe(this, &Self::Validate);
    if (Tutorial::Instance) {
        if (m_validateOnStart) Validate();
    } else if (m_validateOnLoaded) {
        // Checking now would take the missing tutorial for a reached point and destroy this
        // component too early, so the check waits for loading.
        Tutorial::OnTutorialLoaded->Subscribe(this, &Self::OnLoaded);
    }
    if (m_validateOnTutorialStart) Tutorial::OnTutorialStart->Subscribe(this, &Self::Validate);
}

void DisableDuringTutorial::OnLoaded() {
    Tutorial::OnTutorialLoaded->Unsubscribe(this, &Self::OnLoaded);
    Validate();
}

bool DisableDuringTutorial::IsReached() const {
    const Ref<Tutorial> tutorial = Tutorial::Instance;
    if (!tutorial) return true;
    if (m_mode == Mode::Completed) return tutorial->IsComplete();
    // The branch counts if asked for or if the step name is empty; a name alone is looked up
    // without one.
    return m_specificBranch || m_stepReachedName.empty()
               ? tutorial->HasStepReached(m_stepReachedName, m_stepBranchIndex)
               : tutorial->HasStepReached(m_stepReachedName);
}

void DisableDuringTutorial::Validate() {
    const bool reached = IsReached();
    const bool onStep = m_mode == Mode::StepReached && !m_stepReachedName.empty() && Tutorial::Instance &&
                        Tutorial::Instance->IsStep(m_stepReachedName);
    // The lists are named for the time before the point: once it is reached, m_objectsToDisable
    // comes on and m_objectsToEnable goes off.
    SetAllActive(m_objectsToDisable, reached);
    SetAllActive(m_objectsToEnable, !reached);
    // Independent of the lists below, so m_onStep and one of them can both run in the same check.
    if (onStep) m_onStep.Raise();
    // Runs again at each check before the point, so its actions must bear repeating.
    if (!reached) return m_onBeforeReached.Raise();
    m_onAfterReached.Raise();
    Destroy(*this);
}

DESCRIBE_TYPE(TutorialHandler) {
    FIELD(m_stepReachedName);
    FIELD(m_branchIndex);
    FIELD(m_onMinStep);
    FIELD(m_onComplete);
    OPERATION(HandleMinStep);
}

void TutorialHandler::OnStart() {
    if (!Tutorial::Instance || Tutorial::Instance->IsComplete()) {
        HandleOnComplete();
    } else {
        Tutorial::OnTutorialComplete->Subscribe(this, &Self::HandleOnComplete);
    }
    // A step already reached is handled at once, since waiting for the next step would run the
    // list late.
    IsStepReached() ? HandleMinStep() : Tutorial::OnTutorialNextStep->Subscribe(this, &Self::HandleOnNextStep);
}

bool TutorialHandler::IsStepReached() const {
    return !Tutorial::Instance || Tutorial::Instance->HasStepReached(m_stepReachedName, m_branchIndex);
}

void TutorialHandler::HandleOnComplete() {
    m_onComplete.Raise();
    Tutorial::OnTutorialComplete->Unsubscribe(this, &Self::HandleOnComplete);
}

void TutorialHandler::HandleOnNextStep() {
    if (!IsStepReached()) return;
    HandleMinStep();
    Tutorial::OnTutorialNextStep->Unsubscribe(this, &Self::HandleOnNextStep);
}

}  // namespace orvex
