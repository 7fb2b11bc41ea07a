/*
 * Keeps a fixed table that pairs anchors with items, filled in OnCreate, and on the state
 * authority hangs a networked weapon wherever the table has none. A grab or pull reports to
 * OnTaken, which empties the entry and sends its index to the taker, whose device equips the item.
 * A timer in OnFrame refills empty entries and announces each new weapon to all devices for the
 * effect. Markers are separate and local: they follow the item manager's selection through the
 * equipped event.
 */
#include "multiplayer/racks/network_rack_spawner.h"

#include <algorithm>

#include "core/events/world_events.h"
#include "core/pools/object_pool.h"
#include "core/unlockables/unlockable_list.h"
#include "core/unlockables/unlockable_template.h"
#include "core/utility/render_utils.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/renderer.h"
#include "gameplay/items/item_manager.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/session/server_manager.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(NetworkRackSpawner::SelectionData) {
    FIELD(m_tag).Required();
    FIELD(m_slot);
}

DESCRIBE_TYPE(NetworkRackSpawner) {
    FIELD(m_respawnCheckFrequency);
    FIELD(m_unlockableList).Required();
    FIELD(m_inventoryType);
    FIELD(m_spawnAnchors);
    FIELD(m_selectionTags);
    FIELD(m_equipEnabled);
    FIELD(m_equipPerHand);
    FIELD(m_selectedEffectTemplate);
    FIELD(m_spawnEffectTemplate);
    FIELD(m_spawnEffectVisibleRenderer);
}

// An effect without the renderer would never show, because SpawnEffect returns early when either
// is unset.
void NetworkRackSpawner::Check(Faults& faults) const {
    if (m_spawnEffectTemplate && !m_spawnEffectVisibleRenderer) {
        faults.emplace_back("m_spawnEffectTemplate needs m_spawnEffectVisibleRenderer");
    }
}

// Two counters are needed, as an unusable item is skipped without wasting an anchor. With 5 items,
// 4 anchors and the second item unusable, the first four items are looked at, items 0, 2 and 3
// take anchors 0, 1 and 2, and the last anchor stays bare. RpcActivate sends positions in this
// table, so it has to come out the same on each device.
void NetworkRackSpawner::OnCreate() {
    const std::vector<Ref<Unlockable>>& members = m_unlockableList->m_unlockables;
    const std::size_t offered = std::min(members.size(), m_spawnAnchors.size());
    std::size_t anchor = 0;
    for (std::size_t i = 0; i < offered; ++i) {
        const auto item = members[i].As<UnlockableTemplate>();
        if (!item || !item->m_networkTemplate) continue;
        m_data.push_back({.m_spawnAnchor = m_spawnAnchors[anchor++], .m_unlockable = item});
    }
    UpdateEquippedState(false);
}

void NetworkRackSpawner::OnEnable() {
    GameEvent::AddEventTypeCallback<GameEventItemEquipped>(this, &NetworkRackSpawner::OnItemEquipped);
}

void NetworkRackSpawner::OnDisable() {
    GameEvent::RemoveEventTypeCallback<GameEventItemEquipped>(this, &NetworkRackSpawner::OnItemEquipped);
}

void NetworkRackSpawner::OnItemEquipped(const GameEventItemEquipped& event) {
    if (event.Type == m_inventoryType) UpdateEquippedState(true);
}

void NetworkRackSpawner::UpdateEquippedState(bool effects) {
    const Ref<ItemManager> items = ItemManager::Instance();
    for (SelectionData& marker : m_selectionTags) {
        // With equipping turned off nothing counts as selected, so the markers all end up hidden
        // below.
        const Ref<UnlockableTemplate> selected =
            m_equipEnabled && items ? items->GetUnlockableTemplateSelected(m_inventoryType, marker.m_slot) : nullptr;
        // A marker that already shows its item is left alone, which keeps its effect from playing
        // again. The last test lets a marker without an item through when nothing is selected, so
        // that its tag is hidden even if the scene had it active.
        if (m_equipEnabled && selected == marker.m_unlockable && marker.m_unlockable) continue;
        const auto entry = selected ? std::ranges::find(m_data, selected, &Data::m_unlockable) : m_data.end();
        if (entry == m_data.end()) {
            marker.m_unlockable = nullptr;
            marker.m_tag->SetActive(false);
            continue;
        }
        marker.m_unlockable = selected;
        marker.m_tag->SetPosition(entry->m_spawnAnchor->Position());
        marker.m_tag->SetActive(true);
        if (effects && m_selectedEffectTemplate && marker.m_tag->ChildCount() > 0) {
            const Object& effectPoint = marker.m_tag->Child(0);
            ObjectPool::GetObject(m_selectedEffectTemplate, effectPoint.Position(), effectPoint.Rotation());
        }
    }
}

void NetworkRackSpawner::OnNetworkSpawned() {
    m_spawnEnabled = HasStateAuthority();
    // The first fill is silent; refills from OnFrame play the effect.
    if (m_spawnEnabled) Spawn(false);
}

void NetworkRackSpawner::OnNetworkDespawned(bool /*hasState*/) {
    m_spawnEnabled = false;
    for (const Data& data : m_data) {
        // Weapons that still hang here must not call back into a rack that has left the session.
        if (data.m_grabbable) Forget(*data.m_grabbable);
    }
}

void NetworkRackSpawner::OnFrame() {
    if (!m_spawnEnabled) return;
    // The timer starts at 0 and runs regardless of when a weapon is taken. With a frequency of 3,
    // a place emptied one second after a check is refilled about two seconds later.
    m_waitTime -= Time::Delta();
    if (m_waitTime >= 0) return;
    m_waitTime = m_respawnCheckFrequency;
    Spawn(true);
}

void NetworkRackSpawner::Spawn(bool effects) {
    for (Data& data : m_data) {
        if (data.m_grabbable) continue;
        const Ref<Object>& networkTemplate = data.m_unlockable->m_networkTemplate;
        const Ref<NetworkGrabbable> original = networkTemplate->GetComponent<NetworkGrabbable>();
        const Object& anchor = *data.m_spawnAnchor;
        // The position is asked of the template's grabbable, since the weapon itself does not
        // exist yet.
        const Vec3 position = original ? original->GetSpawnPosition(anchor) : anchor.Position();
        const Ref<Object> spawned = GetObject(networkTemplate, position, anchor.Rotation(), &Owner());
        // The entry stays empty after a failure and is tried again at the next check.
        if (!spawned) continue;

        if (const Ref<NetworkGrabbable> grabbable = spawned->GetComponent<NetworkGrabbable>()) {
            grabbable->AttachedToSpawner = true;
            // This reference is what marks the place as filled for later checks. Grabbing and
            // pulling both count as taking the weapon.
            data.m_grabbable = grabbable;
            grabbable->OnTickGrab.Subscribe(this, &NetworkRackSpawner::OnTaken);
            grabbable->OnTickPull.Subscribe(this, &NetworkRackSpawner::OnTaken);
        }
        // A kinematic body is not moved by gravity, so the weapon stays on its anchor.
        if (const Ref<engine::Rigidbody> body = spawned->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
        if (effects) RpcSpawnEffect(spawned->Position(), spawned->Rotation());
    }
}

Ref<Object> NetworkRackSpawner::GetObject(const Ref<Object>& networkTemplate, Vec3 position, Quat rotation,
                                          Object* /*parent*/) {
    if (!networkTemplate) return nullptr;
    if (const Ref<PooledObject> pooled = networkTemplate->GetComponent<PooledObject>()) {
        const Ref<ObjectPool> pool = ObjectPool::GetPool(*pooled);
        if (pool && !pool->CanSpawnFromPool()) return nullptr;
    }
    const Ref<engine::net::NetworkObject> source = networkTemplate->GetComponent<engine::net::NetworkObject>();
    // A rack that is spawned uses its own runner; one that is not falls back on the session
    // manager's, if there is one.
    engine::net::Runner* runner = IsSpawned()               ? &Runner()
                                  : ServerManager::Instance ? ServerManager::Instance->Runner()
                                                            : nullptr;
    if (!source || !runner || !runner->IsServer()) return nullptr;
    engine::net::NetworkObject* spawned = runner->Spawn(*source, position, rotation);
    return spawned ? Ref<Object>(&spawned->Owner()) : nullptr;
}

void NetworkRackSpawner::Forget(NetworkGrabbable& grabbable) {
    grabbable.OnTickGrab.Unsubscribe(this, &NetworkRackSpawner::OnTaken);
    grabbable.OnTickPull.Unsubscribe(this, &NetworkRackSpawner::OnTaken);
}

void NetworkRackSpawner::OnTaken(NetworkGrabbable& grabbable, NetworkHand& hand) {
    // Both subscriptions go first, so a weapon that is pulled and then grabbed is handled once.
    Forget(grabbable);
    const auto entry = std::ranges::find(m_data, Ref<NetworkGrabbable>(&grabbable), &Data::m_grabbable);
    if (entry == m_data.end()) return;
    if (m_equipEnabled) {
        const auto index = static_cast<std::int32_t>(entry - m_data.begin());
        // The message goes to whoever has input authority over the weapon, so the taker must
        // already have it when the event is raised.
        RpcActivate.ToPlayer(grabbable.InputAuthority(), index, Ref<NetworkHand>(&hand));
    }
    // Frees the place for the next check. The weapon itself goes on existing in the player's hand.
    entry->m_grabbable = nullptr;
}

void NetworkRackSpawner::ActivateOnTarget(const RpcInfo& /*info*/, std::int32_t index, Ref<NetworkHand> hand) {
    // Index and hand come over the network, so the index is checked against this device's own
    // table, and a message whose hand is none here is dropped.
    if (index < 0 || index >= static_cast<std::int32_t>(m_data.size()) || !hand) return;
    Activate(m_data[static_cast<std::size_t>(index)], *hand);
}

void NetworkRackSpawner::Activate(const Data& data, IHand& hand) {
    if (const Ref<ItemManager> items = ItemManager::Instance()) {
        if (m_equipPerHand) {
            const bool left = hand.Side() == HandSide::Left;
            items->SetItemAsSelected(*data.m_unlockable, left ? InventorySlot::LeftHand : InventorySlot::RightHand,
                                     false);
        } else {
            items->SetItemAsSelected(*data.m_unlockable, InventorySlot::LeftHand, false);
            items->SetItemAsSelected(*data.m_unlockable, InventorySlot::RightHand, false);
        }
    }
    // If an equipped event has already moved the markers, this call finds them in place and plays
    // no second effect.
    UpdateEquippedState(true);
}

void NetworkRackSpawner::SpawnEffectOnAll(const RpcInfo& /*info*/, Vec3 position, Quat rotation) {
    SpawnEffect(position, rotation);
}

void NetworkRackSpawner::SpawnEffect(Vec3 position, Quat rotation) {
    if (!m_spawnEffectTemplate || !m_spawnEffectVisibleRenderer) return;
    const Player* player = Player::Instance.Get();
    if (!player || !player->Camera()) return;
    // Each device tests its own camera, so one message can show the effect to one player and not
    // to another.
    if (!Extensions::IsVisibleFrom(m_spawnEffectVisibleRenderer->WorldBounds(), *player->Camera())) return;
    ObjectPool::GetObject(m_spawnEffectTemplate, position, rotation);
}

}  // namespace orvex
