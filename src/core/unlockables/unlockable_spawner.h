#pragma once

#include "core/pools/pooled_object_spawner.h"
#include "core/unlockables/unlockable_list.h"

namespace orvex {

class GameEventItemEquipped;
class UnlockableTemplate;

/// Offers one unlocked item of a list. Set to `Selected`, it follows what the player equips.
class UnlockableSpawner : public PooledObjectSpawner {
    DECLARE_TYPE(UnlockableSpawner, PooledObjectSpawner);

public:
    using PooledObjectSpawner::SpawnObject;

    /// Always shows the effect, and never replaces a waiting grabbable.
    Ref<PooledObject> SpawnObject(bool force, bool showEffect) override;

    /// Replaces the waiting item unless it is the equipped one.
    void ValidateCurrentSelected();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void UnbindCurrent() override;

private:
    void OnItemEquipped(const GameEventItemEquipped& event);
    void Respawn();

    Ref<UnlockableList> m_unlockableList;
    UnlockableList::SelectionType m_selectionType = UnlockableList::SelectionType::Random;
    ItemType m_itemType = ItemType::Unassigned;
    InventorySlot m_inventorySlot = InventorySlot::Unassigned;
    bool m_showDefaultWhenUnassigned = true;  ///< Spawns `m_objectTemplate` when the list gives nothing.
    Ref<UnlockableTemplate> m_spawnedUnlockable;
};

}  // namespace orvex
