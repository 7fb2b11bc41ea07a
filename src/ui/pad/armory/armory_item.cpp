/*
 * Shows one unlockable template and follows it from locked to unlocked to equipped. Initialize
 * fills in the name, sprite and colours, then either waits for the item's unlock event, unlocks at
 * once, or waits for the item manager. Unlock sets up the slot buttons, and a click on one selects
 * the item through the item manager. Changes to the inventory data run UpdateSelectedState, which
 * marks the buttons. Uninitialize drops the listeners on the shared data and events.
 */
#include "ui/pad/armory/armory_item.h"

#include "core/saves/objects/inventory_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/localisation/localisation.h"
#include "engine/text/localize.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "progression/currency/currency_config.h"
#include "progression/shop/purchasable.h"
#include "ui/kit/tint_children.h"
#include "ui/pad/armory/inventory_slot_widgets.h"

namespace orvex {

DESCRIBE_TYPE(ArmoryItem) {
    FIELD(m_itemImage).Required();
    FIELD(m_lockedColor);
    FIELD(m_itemLockedColor);
    FIELD(m_itemNameText).Required();
    FIELD(m_inventorySlotButtons);
    FIELD(m_inventorySlotButtonsParent).Required();
    FIELD(m_newItem).Required();
    FIELD(m_lockedHintText);
    FIELD(m_priceHint);
    FIELD(m_rectTransform).Required();
    FIELD(m_displayImages);
    FIELD(m_displayTexts);
    FIELD(m_onLocked);
    FIELD(m_onUnlocked);
    FIELD(m_onEquipped);
    FIELD(m_onUnequipped);
}

void ArmoryItem::Initialize(UnlockableTemplate& item) {
    m_item = item;
    Owner().SetName(item.m_id);
    m_itemNameText->SetTerm(item.DisplayName().term);
    UpdateTintColor();
    m_itemImage->SetSprite(item.m_itemSprite);
    // The image's own colour has to be read before the locked colour replaces it, since Unlock
    // restores it from here.
    m_itemUnlockedColor = m_itemImage->GetColor();
    m_itemImage->SetColor(m_itemLockedColor);
    // No slot displays exist yet, so a call to UpdateSelectedState at this point only raises
    // m_onUnequipped.
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<InventoryPlayerDataObject>(
        this, &ArmoryItem::UpdateSelectedState);

    if (!item.IsUnlocked()) {
        item.OnUnlock.Subscribe(this, &ArmoryItem::Unlock);
        m_inventorySlotButtonsParent->SetActive(false);
        m_newItem->SetActive(false);
        Localisation::OnLocalize->Subscribe(this, &ArmoryItem::ShowLockedHint);
        ShowLockedHint();
        m_onLocked.Raise();
    } else if (ItemManager::Instance()) {
        Unlock();
    } else {
        // The item is unlocked, but its buttons need the manager. Until Unlock runs, m_unlocked is
        // false and the entry keeps its locked look.
        ItemManager::OnInitialized->Subscribe(this, &ArmoryItem::Unlock);
    }
    // Entries start hidden, and the panel's visibility pass switches on those in view.
    // m_visualsActive begins as true, so this first call is not skipped as unchanged.
    SetVisualsActive(false);
}

void ArmoryItem::Uninitialize() {
    PlayerDataManager::RemoveObjectChangeListener<InventoryPlayerDataObject>(this, &ArmoryItem::UpdateSelectedState);
    StopWaitingToUnlock();
}

void ArmoryItem::StopWaitingToUnlock() {
    ItemManager::OnInitialized->UnsubscribeAll(this);
    Localisation::OnLocalize->UnsubscribeAll(this);
    if (m_item) m_item->OnUnlock.UnsubscribeAll(this);
}

void ArmoryItem::ShowLockedHint() {
    if (!m_lockedHintText) return;
    std::string hint = m_item->m_lockedHint.Text();
    const auto* purchasable = Cast<Purchasable>(m_item.Get());
    // The item's own hint comes first. The price stands in only for a purchasable with a currency:
    // a cost of 500 takes the place of "{0}". If the hint is still empty, the text is hidden.
    if (hint.empty() && purchasable && purchasable->m_currency && !m_priceHint.IsEmpty())
        hint = m_priceHint.Format(purchasable->m_cost, purchasable->m_currency->m_currencyNamePlural.Text());
    m_lockedHintText->SetText(hint);
    m_lockedHintText->Owner().SetActive(!hint.empty());
}

void ArmoryItem::Unlock() {
    // Ends the waiting before anything else, so that a later unlock or manager event does not run
    // this again and add the slot buttons twice.
    StopWaitingToUnlock();
    if (m_lockedHintText) m_lockedHintText->Owner().SetActive(false);
    m_onUnlocked.Raise();
    m_newItem->SetActive(!m_item->m_unlockedByDefault && !m_item->HasUnlockBeenSeen(SeenType::SeenInUI));
    m_unlocked = true;
    UpdateTintColor();
    m_itemImage->SetColor(m_itemUnlockedColor);
    m_inventorySlotButtonsParent->SetActive(true);
    SetUpSlotButtons();
}

void ArmoryItem::SetUpSlotButtons() {
    const std::vector<InventorySlot>& slots = m_item->m_inventorySlots;
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const InventorySlot slot = slots[index];
        const bool isHand = slot == InventorySlot::LeftHand || slot == InventorySlot::RightHand;
        // There must be a button for each slot, as at() throws when the index is out of range.
        InventorySlotSelection& selection = *m_inventorySlotButtons.at(index);
        // The slot is captured by value because the click comes long after this loop has ended.
        selection.m_button->OnClick().Subscribe(this, [this, slot] { SetItemAsSelected(slot); });
        m_inventorySlotDisplays.emplace_back(selection);
        // A hand that is the item's only slot counts as two-handed. An item that lists both hands
        // gets two buttons, each set up as one-handed.
        selection.SetUp(slot, isHand && slots.size() == 1);
        selection.Owner().SetActive(true);
    }
    UpdateSelectedState();
}

void ArmoryItem::UpdateSelectedState() {
    auto& inventory = PlayerDataManager::Instance().Get<InventoryPlayerDataObject>();
    bool isEquipped = false;
    for (const Ref<InventorySlotSelection>& selection : m_inventorySlotDisplays) {
        // An item with an empty id is never shown as equipped, as it would otherwise match a slot
        // whose stored id is empty too.
        const bool isSelected =
            !m_item->m_id.empty() &&
            inventory.GetUnlockableId(m_item->m_itemType, selection->InventorySlot()) == m_item->m_id;
        selection->UpdateSelectedState(isSelected);
        isEquipped |= isSelected;
    }
    (isEquipped ? m_onEquipped : m_onUnequipped).Raise();
}

void ArmoryItem::SetItemAsSelected(InventorySlot inventorySlot) {
    ItemManager::Instance()->SetItemAsSelected(*m_item, inventorySlot, true);
    m_newItem->SetActive(false);
    m_item->SetUnlockSeen(SeenType::SeenInUI);
}

void ArmoryItem::SetVisualsActive(bool active) {
    // Leaves when nothing changes, so the pass on each scroll step touches only the entries that
    // come into view or leave it.
    if (std::exchange(m_visualsActive, active) == active) return;
    for (const Ref<Image>& image : m_displayImages) image->SetEnabled(active);
    for (const Ref<TextGraphic>& text : m_displayTexts) text->Owner().SetActive(active);
    if (active) UpdateTintColor();
}

// Needs a TintChildren component on the same object.
void ArmoryItem::UpdateTintColor() { GetComponent<TintChildren>()->SetColor(m_unlocked ? Color() : m_lockedColor); }

}  // namespace orvex
