/*
 * Holds the data of progression, item and weapon events as independent flat records. Callers fill
 * in the members, and whatever they leave out is sent with its default.
 */
#pragma once

#include "analytics/events/event_text.h"

// Progression, items and weapons.

namespace orvex::Analytics::Events {

struct Unlockable {
    DECLARE_RECORD(Unlockable);

    EventText id;
    bool seen = false;  ///< False when it is unlocked, true when it is marked as seen.
};

struct CurrencyUpdated {
    DECLARE_RECORD(CurrencyUpdated);

    EventText currencyID;
    int updateAmount = 0;
    int currentAmount = 0;
};

// Covers refused purchases as well as completed ones. The flag starts as false, so a caller has to
// set it when the purchase goes through.
struct ItemTransaction {
    DECLARE_RECORD(ItemTransaction);

    EventText shopID;
    EventText itemID;
    int cost = 0;
    bool success = false;
};

struct MissionCompleted {
    DECLARE_RECORD(MissionCompleted);

    EventText missionID;
};

struct MissionCollected {
    DECLARE_RECORD(MissionCollected);

    EventText missionID;
};

struct AchievementUnlocked {
    DECLARE_RECORD(AchievementUnlocked);

    EventText id;
};

// Holds both sides of the change, so the previous value must be read before the new one replaces
// it.
struct CustomizationChanged {
    DECLARE_RECORD(CustomizationChanged);

    EventText customizationArea;
    EventText customizationType;
    EventText previousCustomization;
    EventText newCustomization;
};

struct ItemEquipped {
    DECLARE_RECORD(ItemEquipped);

    EventText itemID;
    bool fromPad = false;
};

// No field says which slot changed; a reader has to compare this record with the one before it.
struct InventoryChanged {
    DECLARE_RECORD(InventoryChanged);

    EventText leftBladeID;
    EventText rightBladeID;
    EventText bowID;
    EventText leftSaiID;
    EventText rightSaiID;
    EventText leftCrossbowID;
    EventText rightCrossbowID;
};

struct CrossbowReload {
    DECLARE_RECORD(CrossbowReload);

    EventText hand;
    int ammoLeft = 0;
};

struct CrossbowShowWithoutAmmo {
    DECLARE_RECORD(CrossbowShowWithoutAmmo);

    EventText hand;
};

}  // namespace orvex::Analytics::Events
