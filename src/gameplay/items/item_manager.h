#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "core/types/item_types.h"
#include "engine/localisation/localised_string.h"
#include "engine/scene/component.h"

namespace engine {
class Sprite;
}

namespace orvex {

class InventoryPlayerDataObject;
class UnlockableList;
class UnlockableTemplate;

/// Knows every weapon by its id, and which one the player has chosen for each hand.
class ItemManager : public Component {
    DECLARE_TYPE(ItemManager, Component);

public:
    /// How screens show a hand's slot.
    struct InventorySlotInfo {
        DECLARE_RECORD(InventorySlotInfo);

        Ref<Sprite> m_spriteActive;  ///< While it holds the item that is shown.
        Ref<Sprite> m_spriteInactive;
        bool m_flipHorizontally = false;
        LocalisedString m_localizeString;
    };

    struct ItemTypeIcon {
        DECLARE_RECORD(ItemTypeIcon);

        ItemType m_itemType = ItemType::Blade;
        Ref<Sprite> m_sprite;
        bool m_preserveAspectRatio = true;
    };

    static inline PerRun<Event<>> OnItemUnlocked;
    /// On creation. It knows its items only from its first frame.
    static inline PerRun<Event<>> OnInitialized;

    /// The one created last. Before any is, the scenes are searched once.
    static Ref<ItemManager> Instance();

    InventoryPlayerDataObject& InventoryPlayerData() const;

    /// False when it was selected there already.
    bool SetItemAsSelected(UnlockableTemplate& unlockable, InventorySlot inventorySlot, bool wasFromPad);
    Ref<UnlockableTemplate> GetUnlockableTemplateSelected(ItemType itemType, InventorySlot inventorySlot) const;

    /// Null, with an error, for anything but a hand.
    const InventorySlotInfo* GetInventorySlotInfo(InventorySlot inventorySlot, bool twoHanded) const;
    /// Null when it has none.
    const ItemTypeIcon* GetItemTypeIcon(ItemType itemType) const;

private:
    static inline PerRun<Ref<ItemManager>> s_privateInstance;
    static inline PerRun<bool> s_instanceCreated;

    void OnCreate() override;
    void OnStart() override;

    void SelectDefaults() const;
    void ReportInventory() const;

    std::vector<Ref<UnlockableList>> m_unlockableList;
    std::vector<Ref<UnlockableTemplate>> m_defaultSelection;  ///< The first that fits an empty slot gets it.
    InventorySlotInfo m_leftHand;
    InventorySlotInfo m_rightHand;
    InventorySlotInfo m_twoHanded;
    std::vector<ItemTypeIcon> m_itemTypeIcons;

    std::map<std::string, Ref<UnlockableTemplate>> m_unlockableTemplates;
};

}  // namespace orvex
