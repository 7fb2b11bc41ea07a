/*
 * Describes the tutorial records to reflection, from the start through steps and branches to the
 * end.
 */
#include "analytics/events/tutorial_events.h"

namespace orvex::Analytics::Events {

DESCRIBE_TYPE(TutorialStart) { FIELD(tutorialID); }

DESCRIBE_TYPE(TutorialStepComplete) {
    FIELD(tutorialID);
    FIELD(stepID);
    FIELD(stepNumber);
    FIELD(branchNumber);
    FIELD(branchID);
}

// All five parameters are sent even after the last branch, where the next pair holds "None" and
// -1.
DESCRIBE_TYPE(TutorialBranchComplete) {
    FIELD(tutorialID);
    FIELD(branchID);
    FIELD(branchNumber);
    FIELD(nextBranchID);
    FIELD(nextBranchNumber);
}

DESCRIBE_TYPE(TutorialComplete) { FIELD(tutorialID); }

}  // namespace orvex::Analytics::Events
