/*
 * Lists the saved tutorial progress and can restart the main tutorial.
 */
#include "core/saves/objects/tutorial_data.h"

#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"

namespace orvex {

SAVE_CLASS(TutorialPlayerDataObject);

SaveFields TutorialPlayerDataObject::Fields() {
    return {SAVED(m_stepReached),      SAVED(m_hasStarted),          SAVED(m_hasCompleted),
            SAVED(m_branchID),         SAVED(m_inGameCrossbowShown), SAVED(m_completedShopTutorial),
            SAVED(m_shopTutorialState)};
}

// Leaves the branch, the crossbow flag and the shop tutorial as they were; only the start,
// completion and step go back.
void TutorialPlayerDataObject::Reset() {
    SetHasStarted(false);
    SetHasCompleted(false);
    SetStepReached(0);
}

}  // namespace orvex
