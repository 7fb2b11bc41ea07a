/*
 * Turns the name of the current tutorial step into an animator trigger. Process does this on
 * enabling, on each next-step event and on each opening of the pad, and does nothing without a
 * tutorial or a current step.
 */
#include "tutorial/hints/tutorial_animator.h"

#include <algorithm>

#include "engine/animation/animator/animator.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_step.h"
#include "ui/pad/device/pad_storage_controller.h"

namespace orvex {

DESCRIBE_TYPE(TutorialAnimator) {
    FIELD(m_attachedStepObjects);
    FIELD(m_onlyCheckStepObjects);
    FIELD(m_setObjectsInactiveOnAwake);
    OPERATION(Process);
}

void TutorialAnimator::OnCreate() {
    m_animator = GetComponent<Animator>();
    PadStorageController::OnPadOpened->Subscribe(this, &Self::Process);
    if (!m_setObjectsInactiveOnAwake) return;
    for (const Ref<Object>& step : m_attachedStepObjects) {
        step->SetActive(true);
        step->SetActive(false);
    }
}

void TutorialAnimator::OnEnable() {
    Process();
    Tutorial::OnTutorialNextStep->Subscribe(this, &Self::Process);
}

void TutorialAnimator::OnDisable() { Tutorial::OnTutorialNextStep->Unsubscribe(this, &Self::Process); }

void TutorialAnimator::Process() {
    if (!Tutorial::Instance || !Tutorial::Instance->CurrentStep()) return;
    Object& step = Tutorial::Instance->CurrentStep()->Owner();
    // With the filter on, an empty list lets no step through.
    if (m_onlyCheckStepObjects && std::ranges::count(m_attachedStepObjects, &step, &Ref<Object>::Get) == 0) return;
    // The trigger is looked up by the step object's name, so renaming that object means renaming
    // the trigger too.
    m_animator->SetTrigger(step.Name());
}

}  // namespace orvex
