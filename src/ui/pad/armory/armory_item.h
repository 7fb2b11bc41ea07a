#pragma once

#include "core/prelude.h"
#include "core/types/item_types.h"
#include "engine/localisation/localised_string.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Localize;
class RectTransform;
class TextGraphic;
}  // namespace engine

namespace orvex {

class InventorySlotSelection;
class UnlockableTemplate;

/// One weapon in the armory: a silhouette while it is locked, and then a button for each hand that may hold it.
class ArmoryItem : public Component {
    DECLARE_TYPE(ArmoryItem, Component);

public:
    void Initialize(UnlockableTemplate& item);
    void Uninitialize();
    const Ref<UnlockableTemplate>& Item() const { return m_item; }

    void SetItemAsSelected(InventorySlot inventorySlot);
    void SetVisualsActive(bool active);
    void UpdateTintColor();

    Ref<RectTransform> m_rectTransform;

private:
    void Unlock();
    void StopWaitingToUnlock();
    void SetUpSlotButtons();
    void UpdateSelectedState();
    /// Says what opens the item while it is locked.
    void ShowLockedHint();

    Ref<Image> m_itemImage;
    Color m_lockedColor{0.5F, 0.5F, 0.5F, 1};
    Color m_itemLockedColor{0, 0, 0, 1};
    Ref<Localize> m_itemNameText;
    std::vector<Ref<InventorySlotSelection>> m_inventorySlotButtons;  ///< At least one for each of the item's slots.
    Ref<Object> m_inventorySlotButtonsParent;
    Ref<Object> m_newItem;
    Ref<TextGraphic> m_lockedHintText;  ///< Optional: what opens the item, shown while it is locked.
    LocalisedString m_priceHint;        ///< For a price: "{0}" is the cost, "{1}" the currency's name.
    // Switched off while it is out of view.
    std::vector<Ref<Image>> m_displayImages;
    std::vector<Ref<TextGraphic>> m_displayTexts;
    EventList<> m_onLocked;
    EventList<> m_onUnlocked;
    EventList<> m_onEquipped;
    EventList<> m_onUnequipped;

    Ref<UnlockableTemplate> m_item;
    std::vector<Ref<InventorySlotSelection>> m_inventorySlotDisplays;  ///< Those in use.
    Color m_itemUnlockedColor;
    bool m_visualsActive = true;
    bool m_unlocked = false;
};

}  // namespace orvex
