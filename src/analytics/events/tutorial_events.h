#pragma once

#include "analytics/events/event_text.h"

// Progress through the tutorial.

namespace orvex::Analytics::Events {

struct TutorialStart {
    DECLARE_RECORD(TutorialStart);

    EventText tutorialID;
};

struct TutorialStepComplete {
    DECLARE_RECORD(TutorialStepComplete);

    EventText tutorialID;
    EventText stepID;
    int stepNumber = 0;  ///< Within its branch.
    int branchNumber = 0;
    EventText branchID;
};

struct TutorialBranchComplete {
    DECLARE_RECORD(TutorialBranchComplete);

    EventText tutorialID;
    EventText branchID;
    int branchNumber = 0;
    EventText nextBranchID;    ///< "None" after the last.
    int nextBranchNumber = 0;  ///< -1 after the last.
};

struct TutorialComplete {
    DECLARE_RECORD(TutorialComplete);

    EventText tutorialID;
};

}  // namespace orvex::Analytics::Events
