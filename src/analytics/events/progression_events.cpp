/*
 * Describes the progression, shop, mission and weapon records to reflection, which turns them into
 * named parameters.
 */
#include "analytics/events/progression_events.h"

namespace orvex::Analytics::Events {

DESCRIBE_TYPE(Unlockable) {
    FIELD(id);
    FIELD(seen);
}

DESCRIBE_TYPE(CurrencyUpdated) {
    FIELD(currencyID);
    FIELD(updateAmount);
    FIELD(currentAmount);
}

DESCRIBE_TYPE(ItemTransaction) {
    FIELD(shopID);
    FIELD(itemID);
    FIELD(cost);
    FIELD(success);
}

// This and MissionCollected send the same single parameter, so the two moments are told apart by
// the event's name.
DESCRIBE_TYPE(MissionCompleted) { FIELD(missionID); }

DESCRIBE_TYPE(MissionCollected) { FIELD(missionID); }

DESCRIBE_TYPE(AchievementUnlocked) { FIELD(id); }

DESCRIBE_TYPE(CustomizationChanged) {
    FIELD(customizationArea);
    FIELD(customizationType);
    FIELD(previousCustomization);
    FIELD(newCustomization);
}

DESCRIBE_TYPE(ItemEquipped) {
    FIELD(itemID);
    FIELD(fromPad);
}

// All seven slots are sent each time, including those that did not change.
DESCRIBE_TYPE(InventoryChanged) {
    FIELD(leftBladeID);
    FIELD(rightBladeID);
    FIELD(bowID);
    FIELD(leftSaiID);
    FIELD(rightSaiID);
    FIELD(leftCrossbowID);
    FIELD(rightCrossbowID);
}

DESCRIBE_TYPE(CrossbowReload) {
    FIELD(hand);
    FIELD(ammoLeft);
}

DESCRIBE_TYPE(CrossbowShowWithoutAmmo) { FIELD(hand); }

}  // namespace orvex::Analytics::Events
