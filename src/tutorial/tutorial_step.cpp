/*
 * Runs a tutorial step from start to end: StartStep shows its object, Complete reports it to
 * analytics and hides it, and Abandon only lifts its constraints. The branch given to
 * AssignToBranch and the id recorded by StartStep are what the report is built from, so both calls
 * come before Complete.
 */
#include "tutorial/tutorial_step.h"

#include "analytics/analytics_service.h"
#include "analytics/events/tutorial_events.h"
#include "tutorial/scene/tutorial_constraint.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_branch.h"

namespace orvex {

DESCRIBE_TYPE(TutorialStep) {
    FIELD(m_areaType);
    FIELD(m_teleportLocation);
    FIELD(m_onStart);
    FIELD(m_onComplete);
    FIELD(m_onForceComplete);
    FIELD(m_tutorialConstraint);
    OPERATION(MarkComplete);
}

void TutorialStep::AssignToBranch(TutorialBranch& branch) { m_branch = branch; }

void TutorialStep::StartStep() {
    m_stepID = Owner().Name();
    Owner().SetActive(true);
    // Raised after activation, so listeners find the step's object active.
    m_onStart.Raise();
}

void TutorialStep::Complete() {
    IsComplete = true;
    // Reported before the listeners run, and the object is hidden only after them, so they still
    // see it active.
    ReportCompletion();
    m_onComplete.Raise();
    Owner().SetActive(false);
}

void TutorialStep::Abandon() {
    if (m_tutorialConstraint) m_tutorialConstraint->DisableConstraints();
    // Inactive children are searched too, as a constraint may sit on an object that is switched
    // off at that moment. The referenced constraint is handled separately since it need not be a
    // child.
    for (const auto& constraint : GetComponentsInChildren<TutorialConstraint>(Inactive::Include)) {
        constraint->DisableConstraints();
    }
}

void TutorialStep::ReportCompletion() const {
    // Without a running tutorial or an assigned branch there is nothing to number the step by, so
    // no event is sent.
    if (!Tutorial::Instance || !m_branch) return;
    Analytics::AnalyticsService::EmitEvent(
        Analytics::Events::TutorialStepComplete{.tutorialID = Tutorial::Instance->TutorialID(),
                                                .stepID = m_stepID,
                                                .stepNumber = m_branch->GetStepIndex(m_stepID),
                                                .branchNumber = Tutorial::Instance->GetBranchIndex(*m_branch),
                                                .branchID = m_branch->Owner().Name()});
}

}  // namespace orvex
