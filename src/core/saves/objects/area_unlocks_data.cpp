/*
 * Records which areas have been unlocked and whether the intro sequence was seen, as a list that
 * grows by appending and a flag.
 */
#include "core/saves/objects/area_unlocks_data.h"

#include "core/collections/list_operations.h"
#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"

namespace orvex {

SAVE_CLASS(AreaUnlocksPlayerDataObject);

SaveFields AreaUnlocksPlayerDataObject::Fields() { return {SAVED(m_unlockedAreas), SAVED(m_introSequenceSeen)}; }

bool AreaUnlocksPlayerDataObject::IsAreaUnlocked(AreaType area) const { return Utils::Contains(m_unlockedAreas, area); }

void AreaUnlocksPlayerDataObject::UnlockArea(AreaType area) {
    m_unlockedAreas.push_back(area);
    // The list is altered in place, without Change, so the object has to be marked dirty by hand.
    SetIsDirty(true);
}

}  // namespace orvex
