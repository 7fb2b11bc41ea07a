/*
 * Fills a rack's anchors with copies of a list's weapons and keeps a marker at the place of what
 * is equipped. OnCreate builds m_data once, and from then on OnFrame refills the places that are
 * marked vacant. A grab goes through OnGrabbed to the ItemManager, and an equip event comes in
 * through UpdateEquippedState, where Mark picks the place and MoveTag takes the marker there.
 * m_data must not grow or shrink after OnCreate, because the recycle callbacks and m_lastGrabbed
 * refer to its elements.
 */
#include "gameplay/items/rack_spawner.h"

#include "core/events/world_events.h"
#include "core/pools/object_pool.h"
#include "core/unlockables/unlockable_list.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/particles/particle_system.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"
#include "gameplay/items/item_manager.h"
#include "player/grabbing/grabbable.h"
#include "player/grabbing/grabbable_desired_location.h"
#include "player/hands/i_hand.h"

namespace orvex {

DESCRIBE_TYPE(RackSpawner) {
    FIELD(m_unlockableList).Required();
    FIELD(m_inventoryType);
    FIELD(m_inventorySlots);
    FIELD(m_spawnAnchors);
    FIELD(m_selected);
    FIELD(m_instanceCount);
    FIELD(m_equipSeparateHands);
    FIELD(m_respawnRadius);
    FIELD(m_useTagOffset);
    FIELD(m_tagOffset);
    FIELD(m_lockedMaterial);
    FIELD(m_selectedEffectTemplate);
    OPERATION(UpdateEquippedState);
}

void RackSpawner::OnCreate() {
    if (m_selected && !m_inventorySlots.empty()) {
        // Marker i serves slot i, so there are never more markers than slots. With separate hands
        // each slot gets one; otherwise a single marker follows the first slot.
        m_tags.push_back(m_selected);
        while (m_equipSeparateHands && m_tags.size() < m_inventorySlots.size()) {
            m_tags.emplace_back(Instantiate(*m_selected, m_selected->Parent()));
        }
    }
    AssignAnchors();
    for (Data& data : m_data) Spawn(data);
    // The ItemManager may not exist yet. This then does nothing, and OnStart does it again.
    UpdateEquippedState();
}

void RackSpawner::OnEnable() {
    GameEvent::AddEventTypeCallback<GameEventItemEquipped>(this, &RackSpawner::OnItemEquipped);
}

void RackSpawner::OnDisable() {
    GameEvent::RemoveEventTypeCallback<GameEventItemEquipped>(this, &RackSpawner::OnItemEquipped);
}

void RackSpawner::OnDestroy() {
    for (const Data& data : m_data) {
        const Ref<Grabbable> copy = data.m_grabbable;
        if (!copy || copy->m_state == GrabbableState::Grabbed || copy->m_currentStash) continue;
        if (copy->IsPooledObject()) copy->PooledObject()->Recycle();
    }
}

void RackSpawner::AssignAnchors() {
    const std::vector<Ref<Unlockable>>& members = m_unlockableList->m_unlockables;
    for (size_t i = 0; i < std::min(members.size(), m_spawnAnchors.size()); ++i) {
        const auto item = members[i].As<UnlockableTemplate>();
        if (!item || !item->m_template || !item->IsVisible()) continue;
        // The next anchor is found from the number of places filled so far, so a skipped member
        // leaves no gap. With three anchors and an m_instanceCount of 2, members A and B give A,
        // A, B.
        for (int copy = 0; copy < m_instanceCount && m_data.size() < m_spawnAnchors.size(); ++copy) {
            m_data.push_back({.m_spawnAnchor = m_spawnAnchors[m_data.size()],
                              .m_unlockable = item,
                              .m_isUnlocked = item->IsUnlocked()});
        }
    }
}

void RackSpawner::Spawn(Data& data) {
    const Ref<Grabbable> original = data.m_unlockable->m_template->GetComponent<Grabbable>();
    if (!original) return;
    const Object& anchor = data.m_spawnAnchor->Owner();
    const Vec3 position = original->GetSpawnPosition(anchor);
    // A locked copy is made for this rack rather than taken from the pool, since Lock changes its
    // materials and flags.
    const Ref<Grabbable> copy = data.m_isUnlocked
                                    ? ObjectPool::GetObject(original, position, anchor.Rotation(), &Owner())
                                    : Instantiate(*original, position, anchor.Rotation(), &Owner());
    data.m_grabbable = data.m_spawnAnchor->m_grabbable = copy;
    data.m_isVacant = !copy;  // Its pool may have one later.
    if (!copy) return;

    copy->Freeze(true);
    copy->SetIdleLoopActive(data.m_isUnlocked);
    if (data.m_isUnlocked) {
        copy->OnGrab.Subscribe(this, &RackSpawner::OnGrabbed);
        if (copy->IsPooledObject()) copy->PooledObject()->OnRecycle.Subscribe(this, [this, &data] { GiveUp(data); });
    } else {
        Lock(*copy);
    }
}

void RackSpawner::Lock(Grabbable& copy) {
    copy.SetUngrabbable(true);
    copy.SetEnabled(false);
    copy.m_canBeStashed = false;
    StartRoutine(ShowAsLocked(copy));
}

Routine RackSpawner::ShowAsLocked(Ref<Grabbable> copy) {
    co_await NextFrame();  // The weapon sets its own materials up first.
    if (!copy) co_return;
    for (const auto& renderer : copy->GetComponentsInChildren<Renderer>()) renderer->SetMaterial(m_lockedMaterial);
    for (const auto& particles : copy->GetComponentsInChildren<ParticleSystem>()) particles->Owner().SetActive(false);
}

void RackSpawner::OnFrame() {
    for (Data& data : m_data) {
        if (data.m_isVacant) Spawn(data);
        const Ref<Grabbable> copy = data.m_grabbable;
        if (m_respawnRadius < 0 || !copy || !data.m_isUnlocked) continue;
        if (copy->m_state != GrabbableState::Grabbed && copy->m_state != GrabbableState::FlyingToHand) continue;
        if (Distance(copy->Owner().Position(), data.m_spawnAnchor->Owner().Position()) <= m_respawnRadius) continue;
        GiveUp(data);
    }
}

// Needs a copy in the place: OnFrame checks for one, and the recycle callback is removed here
// together with the copy. The place is only marked, so no new copy is fetched while the old one is
// still being recycled.
void RackSpawner::GiveUp(Data& data) {
    Grabbable& copy = *data.m_grabbable;
    copy.OnGrab.Unsubscribe(this, &RackSpawner::OnGrabbed);
    // The callback is a lambda, which cannot be named again, so all of this rack's are removed.
    if (copy.IsPooledObject()) copy.PooledObject()->OnRecycle.UnsubscribeAll(this);
    data.m_grabbable = data.m_spawnAnchor->m_grabbable = nullptr;
    data.m_isVacant = true;
}

void RackSpawner::OnGrabbed(IGrabbable& /*grabbable*/, IHand& hand) {
    const auto taken = std::ranges::find(m_data, hand.CurrentGrabbedObject(), &Data::m_grabbable);
    const Ref<ItemManager> items = ItemManager::Instance();
    if (taken == m_data.end() || !items) return;
    const InventorySlot handSlot = hand.Side() == HandSide::Left ? InventorySlot::LeftHand : InventorySlot::RightHand;
    // Stored before the selection, because an equip event raised by it would lead to Mark, which
    // prefers this copy.
    m_lastGrabbed[handSlot] = &*taken;

    for (const InventorySlot slot : m_inventorySlots) {
        if (m_equipSeparateHands && slot != handSlot) continue;
        const bool changed = items->SetItemAsSelected(*taken->m_unlockable, slot, false);
        // Taking another copy of the weapon that the slot already holds may change no selection,
        // yet the marker has to go to the copy taken.
        if (!changed && m_equipSeparateHands) UpdateEquippedState();
    }
}

void RackSpawner::OnItemEquipped(const GameEventItemEquipped& event) {
    if (event.Type == m_inventoryType) UpdateEquippedState();
}

void RackSpawner::UpdateEquippedState() {
    const Ref<ItemManager> items = ItemManager::Instance();
    if (!items) return;
    for (size_t i = 0; i < m_tags.size(); ++i) {
        const InventorySlot slot = m_inventorySlots[i];
        if (const Data* target = Mark(slot, items->GetUnlockableTemplateSelected(m_inventoryType, slot))) {
            MoveTag(*m_tags[i], target->m_spawnAnchor->Owner());
        }
    }
}

RackSpawner::Data* RackSpawner::Mark(InventorySlot slot, const Ref<UnlockableTemplate>& equipped) {
    const Data* last = m_lastGrabbed[slot];
    const Data* current = nullptr;
    Data* target = nullptr;
    for (Data& data : m_data) {
        if (data.m_slot == slot) {
            current = &data;
            data.m_slot = InventorySlot::Unassigned;
        }
        // A place with another slot's marker is passed over. Say weapon A has copies at places 0
        // and 1, and the left marker is at 0: when the right hand equips A too, its marker goes to
        // 1. This slot's own old place was freed just above, so it can be chosen again.
        if (data.m_slot != InventorySlot::Unassigned || data.m_unlockable != equipped) continue;
        // The first free match stands, unless the copy last grabbed for this slot turns up.
        if (!target || &data == last) target = &data;
    }
    if (target) target->m_slot = slot;
    return target == current ? nullptr : target;
}

void RackSpawner::MoveTag(Object& tag, Object& anchor) const {
    if (m_useTagOffset) {
        tag.SetPosition(anchor.Position() + Owner().Rotation() * m_tagOffset);
    } else {
        tag.SetParent(&anchor);
        tag.SetLocalPose(kZero, {});
    }
    if (!m_selectedEffectTemplate) return;
    // Read after the move, so that the effect plays at the new place. The marker must have a child
    // once an effect template is set.
    const Object& effectPoint = tag.Child(0);
    Instantiate(*m_selectedEffectTemplate, effectPoint.Position(), effectPoint.Rotation());
}

}  // namespace orvex
