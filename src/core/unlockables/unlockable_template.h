#pragma once

#include <vector>

#include "core/unlockables/unlockable.h"

namespace engine {
class Sprite;
}

namespace orvex {

/// A weapon or a trophy.
class UnlockableTemplate : public Unlockable {
    DECLARE_TYPE(UnlockableTemplate, Unlockable);

public:
    Ref<Object> m_template;
    Ref<Object> m_networkTemplate;
    ItemType m_itemType = ItemType::Unassigned;
    std::vector<InventorySlot> m_inventorySlots;  ///< Where it may be equipped.
    Ref<Sprite> m_itemSprite;
    LocalisedString m_lockedHint;  ///< What opens it, for a screen that shows it locked. Optional.
};

}  // namespace orvex
