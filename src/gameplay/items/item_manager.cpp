/*
 * Indexes the unlockable items by id and changes or looks up which one is selected for each type
 * and slot. The selections themselves live in the player's inventory data, as ids; this class
 * turns them back into templates through a map that OnStart fills. OnStart also gives empty slots
 * their defaults. A change made through SetItemAsSelected is stored first, then announced to the
 * game and to analytics.
 */
#include "gameplay/items/item_manager.h"

#include "analytics/analytics_service.h"
#include "analytics/events/progression_events.h"
#include "core/events/world_events.h"
#include "core/logging/logging.h"
#include "core/saves/objects/inventory_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_list.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/render/assets/sprite.h"

namespace orvex {

DESCRIBE_TYPE(ItemManager::InventorySlotInfo) {
    FIELD(m_spriteActive);
    FIELD(m_spriteInactive);
    FIELD(m_flipHorizontally);
    FIELD(m_localizeString);
}

DESCRIBE_TYPE(ItemManager::ItemTypeIcon) {
    FIELD(m_itemType);
    FIELD(m_sprite);
    FIELD(m_preserveAspectRatio);
}

DESCRIBE_TYPE(ItemManager) {
    type.SetOrder(-5);  // Racks and screens that start with it find the items known.
    FIELD(m_unlockableList);
    FIELD(m_defaultSelection);
    FIELD(m_leftHand);
    FIELD(m_rightHand);
    FIELD(m_twoHanded);
    FIELD(m_itemTypeIcons);
}

Ref<ItemManager> ItemManager::Instance() {
    // The flag is set before the search, so a search that finds nothing is not repeated and later
    // calls return null until a manager is created.
    if (!std::exchange(*s_instanceCreated, true)) s_privateInstance = FindComponent<ItemManager>();
    return s_privateInstance.Get();
}

void ItemManager::OnCreate() {
    // Both are set, so Instance skips its search, and a manager created later replaces an earlier
    // one.
    s_privateInstance = this;
    *s_instanceCreated = true;
    OnInitialized->Raise();
}

void ItemManager::OnStart() {
    for (const Ref<UnlockableList>& list : m_unlockableList) {
        for (const Ref<Unlockable>& member : list->m_unlockables) {
            // Members of other types are skipped. If two items share an id, the first stays and
            // the later one is ignored.
            if (const auto item = member.As<UnlockableTemplate>()) m_unlockableTemplates.try_emplace(item->m_id, item);
        }
        // Covers the whole list, including members that the map skipped. Listeners learn that
        // something was unlocked, but not what.
        list->SubscribeToAllUnlocks(this, [] { OnItemUnlocked->Raise(); });
    }
    SelectDefaults();
}

InventoryPlayerDataObject& ItemManager::InventoryPlayerData() const {
    return PlayerDataManager::Instance().Get<InventoryPlayerDataObject>();
}

// Writes straight to the inventory, so filling in defaults raises no equipped event and sends no
// analytics.
void ItemManager::SelectDefaults() const {
    InventoryPlayerDataObject& inventory = InventoryPlayerData();
    for (const Ref<UnlockableTemplate>& item : m_defaultSelection) {
        for (const InventorySlot slot : item->m_inventorySlots) {
            // Each slot is checked on its own, which keeps the player's choice and any earlier
            // default. An item for both hands whose left slot is taken still gets the right one.
            if (inventory.GetSelected(item->m_itemType, slot)) continue;
            inventory.SetItemAsSelected(item->m_itemType, slot, item->m_id);
        }
    }
}

bool ItemManager::SetItemAsSelected(UnlockableTemplate& unlockable, InventorySlot inventorySlot, bool wasFromPad) {
    const std::optional<std::string> previous = InventoryPlayerData().GetSelected(unlockable.m_itemType, inventorySlot);
    // An empty slot holds no value and so never equals an id, which lets a first selection
    // through. Choosing the same item again stops here, with no events.
    if (previous == unlockable.m_id) return false;
    InventoryPlayerData().SetItemAsSelected(unlockable.m_itemType, inventorySlot, unlockable.m_id);

    GameEventItemEquipped equipped;
    equipped.Unlockable = unlockable;
    equipped.Type = unlockable.m_itemType;
    equipped.Slot = inventorySlot;
    // Triggered after the store, so a handler that asks for the selection gets the new item.
    equipped.Trigger();

    Analytics::AnalyticsService::EmitEvent(Analytics::Events::ItemEquipped{.itemID = previous, .fromPad = wasFromPad});
    // Sends the whole loadout rather than the change, so it has to follow the store.
    ReportInventory();
    return true;
}

void ItemManager::ReportInventory() const {
    const auto selected = [this](ItemType type, InventorySlot slot) {
        // A slot with nothing selected is reported as an empty string.
        return InventoryPlayerData().GetSelected(type, slot).value_or("");
    };
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::InventoryChanged{
        .leftBladeID = selected(ItemType::Blade, InventorySlot::LeftHand),
        .rightBladeID = selected(ItemType::Blade, InventorySlot::RightHand),
        .bowID = selected(ItemType::Bow, InventorySlot::LeftHand),
        .leftSaiID = selected(ItemType::Sai, InventorySlot::LeftHand),
        .rightSaiID = selected(ItemType::Sai, InventorySlot::RightHand),
        .leftCrossbowID = selected(ItemType::Crossbow, InventorySlot::LeftHand),
        .rightCrossbowID = selected(ItemType::Crossbow, InventorySlot::RightHand),
    });
}

Ref<UnlockableTemplate> ItemManager::GetUnlockableTemplateSelected(ItemType itemType,
                                                                   InventorySlot inventorySlot) const {
    const std::optional<std::string> id = InventoryPlayerData().GetUnlockableId(itemType, inventorySlot);
    // No selection and an id that the map lacks both end as null. Before OnStart the map is empty,
    // so every lookup does.
    const auto found = id ? m_unlockableTemplates.find(*id) : m_unlockableTemplates.end();
    return found != m_unlockableTemplates.end() ? found->second : nullptr;
}

const ItemManager::InventorySlotInfo* ItemManager::GetInventorySlotInfo(InventorySlot inventorySlot,
                                                                        bool twoHanded) const {
    // Checked before twoHanded, so a slot that is not a hand is an error even for a two-handed
    // item.
    if (inventorySlot != InventorySlot::LeftHand && inventorySlot != InventorySlot::RightHand) {
        Logging::LogError(fmt::format("Not implemented inventory slot image:{}", EnumName(inventorySlot)), this);
        return nullptr;
    }
    if (twoHanded) return &m_twoHanded;
    return inventorySlot == InventorySlot::LeftHand ? &m_leftHand : &m_rightHand;
}

const ItemManager::ItemTypeIcon* ItemManager::GetItemTypeIcon(ItemType itemType) const {
    // The first entry for a type wins. The result points into this manager's list, so callers must
    // not keep it longer than the manager.
    const auto found = std::ranges::find(m_itemTypeIcons, itemType, &ItemTypeIcon::m_itemType);
    return found != m_itemTypeIcons.end() ? &*found : nullptr;
}

}  // namespace orvex
