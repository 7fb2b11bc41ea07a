#pragma once

#include <optional>

#include "core/types/item_types.h"
#include "core/types/localize_callback.h"
#include "gameplay/items/item_manager.h"

namespace engine {
class Button;
class Image;
class TextGraphic;
}  // namespace engine

namespace orvex {

class Armory;

/// The button of an armory entry that equips it for one hand.
class InventorySlotSelection : public Component, public ILocalizeCallback {
    DECLARE_TYPE(InventorySlotSelection, Component, ILocalizeCallback);

public:
    orvex::InventorySlot InventorySlot() const { return m_inventorySlot; }
    /// Waits for the item manager if there is none yet.
    void SetUp(orvex::InventorySlot inventorySlot, bool twoHanded);
    void UpdateSelectedState(bool isSelected);
    void UpdateSlotText();
    void OnLocalize() override { UpdateSlotText(); }

    Ref<Button> m_button;

private:
    void OnItemManagerInitialized();

    Ref<Image> m_inventorySlotImage;
    Ref<TextGraphic> m_text;

    orvex::InventorySlot m_inventorySlot = orvex::InventorySlot::Unassigned;
    bool m_twoHanded = false;
    std::optional<ItemManager::InventorySlotInfo> m_inventorySlotInfo;  ///< Once it is set up.
    std::optional<bool> m_isSelected;
};

/// Shows what is equipped in one slot or in both hands, and scrolls the armory there when it is pressed.
class InventorySlotItemDisplay : public Component {
    DECLARE_TYPE(InventorySlotItemDisplay, Component);

private:
    void OnStart() override;
    void OnEnable() override { Refresh(); }
    void Refresh();
    void ShowEquipped(Image& image, InventorySlot slot) const;
    void ScrollToEquipped();

    ItemType m_itemType = ItemType::Unassigned;
    bool m_singleSlot = false;
    InventorySlot m_inventorySlot = InventorySlot::Unassigned;
    Ref<Image> m_itemImage;
    Ref<Image> m_secondItemImage;  ///< The right hand's, unless it shows a single slot.
    Ref<Button> m_button;          ///< Optional, like the armory.
    Ref<Armory> m_armory;
};

}  // namespace orvex
