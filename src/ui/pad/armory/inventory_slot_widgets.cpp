/*
 * Runs the buttons that equip an armory entry for a slot, and the displays of what is equipped.
 * Both draw on the item manager: a button set up too early waits for it and then repeats SetUp,
 * while a display skips the refresh and relies on a later one. Displays refresh when the inventory
 * data changes, when the pad opens and when they are enabled. A press on a display's button
 * scrolls the armory to the equipped item.
 */
#include "ui/pad/armory/inventory_slot_widgets.h"

#include "core/logging/logging.h"
#include "core/saves/objects/inventory_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "ui/pad/armory/armory.h"
#include "ui/pad/device/pad_storage_controller.h"

namespace orvex {

DESCRIBE_TYPE(InventorySlotSelection) {
    FIELD(m_button).Required();
    FIELD(m_inventorySlotImage).Required();
    FIELD(m_text).Required();
}

void InventorySlotSelection::SetUp(orvex::InventorySlot inventorySlot, bool twoHanded) {
    // Both arguments are stored before the manager is looked up, because OnItemManagerInitialized
    // reads them back for its second attempt.
    m_inventorySlot = inventorySlot;
    m_twoHanded = twoHanded;
    const Ref<ItemManager> items = ItemManager::Instance();
    if (!items) return ItemManager::OnInitialized->Subscribe(this, &InventorySlotSelection::OnItemManagerInitialized);

    Owner().SetName(std::string(EnumName(inventorySlot)));
    const ItemManager::InventorySlotInfo* look = items->GetInventorySlotInfo(inventorySlot, twoHanded);
    if (!look) return;
    m_inventorySlotInfo = *look;
    if (look->m_flipHorizontally) {
        Object& image = m_inventorySlotImage->Owner();
        const Vec3 scale = image.LocalScale();
        // Taking the absolute value first makes the flip repeatable: a scale of 1 becomes -1, and
        // -1 stays -1 if SetUp runs again.
        image.SetLocalScale({-std::abs(scale.x), scale.y, scale.z});
    }
    UpdateSlotText();
    // Applies a selection that came in before the slot's look was known. UpdateSelectedState
    // stored it then, but had no sprites to show.
    if (m_isSelected) UpdateSelectedState(*m_isSelected);
}

void InventorySlotSelection::OnItemManagerInitialized() {
    ItemManager::OnInitialized->UnsubscribeAll(this);
    SetUp(m_inventorySlot, m_twoHanded);
}

void InventorySlotSelection::UpdateSelectedState(bool isSelected) {
    m_isSelected = isSelected;
    if (!m_inventorySlotInfo) return;
    m_inventorySlotImage->SetSprite(isSelected ? m_inventorySlotInfo->m_spriteActive
                                               : m_inventorySlotInfo->m_spriteInactive);
    m_text->SetEnabled(isSelected);
}

void InventorySlotSelection::UpdateSlotText() {
    if (m_inventorySlotInfo) m_text->SetText(m_inventorySlotInfo->m_localizeString.Text());
}

DESCRIBE_TYPE(InventorySlotItemDisplay) {
    FIELD(m_itemType);
    FIELD(m_singleSlot);
    FIELD(m_inventorySlot);
    FIELD(m_itemImage).Required();
    FIELD(m_secondItemImage);
    FIELD(m_button);
    FIELD(m_armory);
}

void InventorySlotItemDisplay::OnStart() {
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<InventoryPlayerDataObject>(
        this, &InventorySlotItemDisplay::Refresh);
    if (m_armory && m_button) m_button->OnClick().Subscribe(this, &InventorySlotItemDisplay::ScrollToEquipped);
    PadStorageController::OnPadOpened->Subscribe(this, &InventorySlotItemDisplay::Refresh);
}

void InventorySlotItemDisplay::Refresh() {
    if (!ItemManager::Instance()) return;
    // Without m_singleSlot the first image stands for the left hand and the second for the right,
    // so the second image must then be set.
    ShowEquipped(*m_itemImage, m_singleSlot ? m_inventorySlot : InventorySlot::LeftHand);
    if (!m_singleSlot) ShowEquipped(*m_secondItemImage, InventorySlot::RightHand);
}

void InventorySlotItemDisplay::ShowEquipped(Image& image, InventorySlot slot) const {
    // With nothing equipped the image keeps the sprite it had, and only a log line is written.
    if (const auto item = ItemManager::Instance()->GetUnlockableTemplateSelected(m_itemType, slot)) {
        image.SetSprite(item->m_itemSprite);
    } else {
        LOG_INFO(fmt::format("No {} is equipped for the slot {}", EnumName(m_itemType), EnumName(slot)), this);
    }
}

void InventorySlotItemDisplay::ScrollToEquipped() {
    if (!ItemManager::Instance()) return;
    if (const auto item = ItemManager::Instance()->GetUnlockableTemplateSelected(m_itemType, m_inventorySlot)) {
        m_armory->ScrollToItem(*item, m_itemType);
    }
}

}  // namespace orvex
