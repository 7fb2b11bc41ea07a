/*
 * Keeps one unlocked item of a list waiting in a pooled spawner and, in `Selected` mode, swaps it
 * when the player equips something else in the same slot. Enabling subscribes to equip events and
 * checks the waiting item at once; a matching event or a failed check leads to `Respawn`.
 * `m_spawnedUnlockable` records which list item is waiting, and stays null while the default
 * object waits.
 */
#include "core/unlockables/unlockable_spawner.h"

#include "core/events/world_events.h"
#include "core/saves/objects/inventory_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_template.h"

namespace orvex {

DESCRIBE_TYPE(UnlockableSpawner) {
    FIELD(m_unlockableList);
    FIELD(m_selectionType);
    FIELD(m_itemType);
    FIELD(m_inventorySlot);
    FIELD(m_showDefaultWhenUnassigned);
    OPERATION(ValidateCurrentSelected);
}

void UnlockableSpawner::OnEnable() {
    PooledObjectSpawner::OnEnable();
    if (m_selectionType != UnlockableList::SelectionType::Selected) return;
    GameEvent::AddEventTypeCallback<GameEventItemEquipped>(this, &UnlockableSpawner::OnItemEquipped);
    ValidateCurrentSelected();
}

void UnlockableSpawner::OnDisable() {
    GameEvent::RemoveEventTypeCallback<GameEventItemEquipped>(this, &UnlockableSpawner::OnItemEquipped);
}

void UnlockableSpawner::ValidateCurrentSelected() {
    const auto id =
        PlayerDataManager::Instance().Get<InventoryPlayerDataObject>().GetSelected(m_itemType, m_inventorySlot);
    // With nothing waiting there is nothing to correct. A waiting default has no recorded item, so
    // it counts as a mismatch and is replaced too.
    if (m_spawnedGrabbable && (!m_spawnedUnlockable || m_spawnedUnlockable->m_id != id)) Respawn();
}

void UnlockableSpawner::OnItemEquipped(const GameEventItemEquipped& event) {
    if (event.Type == m_itemType && event.Slot == m_inventorySlot) Respawn();
}

void UnlockableSpawner::Respawn() {
    // Clearing comes first, because `SpawnObject` gives up while `m_spawnedGrabbable` is set.
    Clear();
    SpawnObject(false, true);
}

Ref<PooledObject> UnlockableSpawner::SpawnObject(bool force, bool /*showEffect*/) {
    if (m_spawnedGrabbable) return nullptr;

    Ref<UnlockableTemplate> item;
    if (m_unlockableList)
        item = m_unlockableList->GetUnlocked<UnlockableTemplate>(m_selectionType, m_itemType, m_inventorySlot);
    const Ref<PooledObject> itemTemplate =
        item && item->m_template ? item->m_template->GetComponent<PooledObject>() : nullptr;
    // The `||` binds tighter than the `?`, so the default is used only when the item has no
    // template and the flag is set.
    const Ref<PooledObject> chosen = itemTemplate || !m_showDefaultWhenUnassigned ? itemTemplate : m_objectTemplate;
    if (!chosen) return nullptr;

    const Ref<PooledObject> spawned = SpawnObject(chosen, force, true);
    // Only now, since a forced spawn begins by unbinding, which forgets the item.
    m_spawnedUnlockable = spawned && itemTemplate ? item : nullptr;
    return spawned;
}

void UnlockableSpawner::UnbindCurrent() {
    PooledObjectSpawner::UnbindCurrent();
    m_spawnedUnlockable = nullptr;
}

}  // namespace orvex
