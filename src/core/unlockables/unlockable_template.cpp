/*
 * Registers the fields of an unlockable item by name, so that reflection finds them.
 */
#include "core/unlockables/unlockable_template.h"

namespace orvex {

DESCRIBE_TYPE(UnlockableTemplate) {
    FIELD(m_template);
    FIELD(m_networkTemplate);
    FIELD(m_itemType);
    FIELD(m_inventorySlots);
    FIELD(m_itemSprite);
    FIELD(m_lockedHint);
}

}  // namespace orvex
