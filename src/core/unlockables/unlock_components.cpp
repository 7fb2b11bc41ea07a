/*
 * Ties objects in a scene to what the player has unlocked. One component unlocks its list on
 * creation, and the other two set their object's visibility when they start. Of these, the one for
 * unlockables goes on to follow an event, while the one for map areas checks only once.
 */
#include "core/unlockables/unlock_components.h"

#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable.h"

namespace orvex {

DESCRIBE_TYPE(DefaultUnlocks) { FIELD(m_unlockables); }

void DefaultUnlocks::OnCreate() {
    // A plain unlockable that is unlocked already raises no event here, so repeating this on a
    // later creation changes nothing for it.
    for (const Ref<Unlockable>& unlockable : m_unlockables) unlockable->Unlock();
}

DESCRIBE_TYPE(DisplayBasedOnUnlockable) {
    FIELD(m_unlockable).Required();
    FIELD(m_displayType);
    OPERATION(TurnObjectOn);
    OPERATION(TurnObjectOff);
}

void DisplayBasedOnUnlockable::OnStart() {
    const bool isUnlocked = m_unlockable->IsUnlocked();
    const bool isSeen = m_unlockable->HasUnlockBeenSeen(SeenType::Seen);
    switch (m_displayType) {
        case DisplayType::DisplayWhileNotUnlocked: return Follow(isUnlocked, m_unlockable->OnUnlock, false);
        case DisplayType::DisplayWhileUnlockNotSeen: return Follow(isSeen, m_unlockable->OnUnlockSeen, false);
        case DisplayType::DisplayWhenUnlocked: return Follow(isUnlocked, m_unlockable->OnUnlock, true);
        case DisplayType::DisplayWhenUnlockedSeen: return Follow(isSeen, m_unlockable->OnUnlockSeen, true);
    }
    // Each case above returns, so this is reached only when the field holds a number outside the
    // enumeration.
    Logging::LogError("DisplayBasedOnUnlockable: managed to reach a case that is not being handled", this);
}

void DisplayBasedOnUnlockable::Follow(bool hasHappened, Event<>& happening, bool shownAfterwards) {
    // Once the change has happened there is nothing left to wait for, so no subscription is made.
    if (!hasHappened) happening.Subscribe(this, shownAfterwards ? &Self::TurnObjectOn : &Self::TurnObjectOff);
    // While an item is locked, `DisplayWhileNotUnlocked` compares false with false and shows the
    // object, and the unlock event hides it later. `DisplayWhenUnlocked` compares false with true
    // and starts hidden.
    Owner().SetActive(hasHappened == shownAfterwards);
}

DESCRIBE_TYPE(DisplayBasedOnMapAreaUnlockable) { FIELD(m_areaType); }

void DisplayBasedOnMapAreaUnlockable::OnStart() {
    Owner().SetActive(!PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>().IsAreaUnlocked(m_areaType));
}

}  // namespace orvex
