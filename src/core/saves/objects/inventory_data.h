#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/saves/player_data_object.h"
#include "core/types/item_types.h"

namespace orvex {

/// The id of the unlockable that is chosen for each kind of weapon and each place on the body.
/// Asking about a kind that is no weapon logs an error.
class InventoryPlayerDataObject : public PlayerDataObject {
public:
    using ItemType = orvex::ItemType;
    using InventorySlot = orvex::InventorySlot;

    std::optional<std::string> GetUnlockableId(ItemType itemType, InventorySlot slot);

    /// The same, but a slot that had no entry gets an empty one, which the next write shows.
    std::optional<std::string> GetSelected(ItemType itemType, InventorySlot slot);
    void SetItemAsSelected(ItemType itemType, InventorySlot slot, std::optional<std::string> id);

private:
    using Selections = std::map<InventorySlot, std::optional<std::string>>;

    SaveFields Fields() override;
    Selections* GetDictionaryForItemType(ItemType itemType);

    Selections m_bladesSelectedUnlockForInventorySlots;
    Selections m_bowSelectedUnlockForInventorySlots;
    Selections m_saiSelectedUnlockForInventorySlots;
    Selections m_crossbowSelectedUnlockForInventorySlots;
};

}  // namespace orvex
