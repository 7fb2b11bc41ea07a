/*
 * Stores the chosen unlockable for each inventory slot, in a separate map for each of four weapon
 * types. The public methods first pick the map through GetDictionaryForItemType, and a type
 * without one gives no value on reading and no effect on writing.
 */
#include "core/saves/objects/inventory_data.h"

#include "core/logging/logging.h"
#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"

namespace orvex {

SAVE_CLASS(InventoryPlayerDataObject);

SaveFields InventoryPlayerDataObject::Fields() {
    return {SAVED(m_bladesSelectedUnlockForInventorySlots), SAVED(m_bowSelectedUnlockForInventorySlots),
            SAVED(m_saiSelectedUnlockForInventorySlots), SAVED(m_crossbowSelectedUnlockForInventorySlots)};
}

std::optional<std::string> InventoryPlayerDataObject::GetUnlockableId(ItemType itemType, InventorySlot slot) {
    const Selections* selections = GetDictionaryForItemType(itemType);
    // No value can mean an unsupported type, a slot without an entry, or an entry that is itself
    // empty. Testing with contains first keeps the lookup from adding an entry.
    return selections && selections->contains(slot) ? selections->at(slot) : std::nullopt;
}

std::optional<std::string> InventoryPlayerDataObject::GetSelected(ItemType itemType, InventorySlot slot) {
    Selections* selections = GetDictionaryForItemType(itemType);
    // The square brackets insert a missing slot, which is why this differs from GetUnlockableId in
    // its effect on the map though both return the same value.
    return selections ? (*selections)[slot] : std::nullopt;
}

void InventoryPlayerDataObject::SetItemAsSelected(ItemType itemType, InventorySlot slot,
                                                  std::optional<std::string> id) {
    // An id of no value clears the choice but keeps the slot's entry in the map.
    if (Selections* selections = GetDictionaryForItemType(itemType)) Change((*selections)[slot], std::move(id));
}

InventoryPlayerDataObject::Selections* InventoryPlayerDataObject::GetDictionaryForItemType(ItemType itemType) {
    switch (itemType) {
        case ItemType::Blade: return &m_bladesSelectedUnlockForInventorySlots;
        case ItemType::Sai: return &m_saiSelectedUnlockForInventorySlots;
        case ItemType::Bow: return &m_bowSelectedUnlockForInventorySlots;
        case ItemType::Crossbow: return &m_crossbowSelectedUnlockForInventorySlots;
        // A new weapon type needs a map, a case here and an entry in Fields; until then it ends up
        // in this branch.
        default:
            Logging::LogError(fmt::format("No dictionary for this itemType:{}", EnumName(itemType)));
            return nullptr;
    }
}

}  // namespace orvex
