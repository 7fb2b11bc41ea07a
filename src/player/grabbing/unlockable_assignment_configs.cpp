/*
 * Turns stored hand assignments into the grabbable, particle effect and item type that a hand
 * receives. Both configs go through `Resolved`, which asks the unlockable list for an item and
 * falls back to the stored grabbable. The dominant variant first picks the stored assignment by
 * handedness, then writes the result back into it.
 */
#include "player/grabbing/unlockable_assignment_configs.h"

#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_template.h"
#include "player/grabbing/grabbable.h"

namespace orvex {
namespace {

using HandAssignment = GrabbableAssignmentConfigBase::HandAssignment;
using UnlockableHandAssignment = GrabbableAssignmentUnlockableListConfig::UnlockableHandAssignment;

HandAssignment Resolved(const UnlockableHandAssignment& stored, bool leftHand) {
    return {stored.GetGrabbable(leftHand, stored.m_itemType), stored.m_particleEffect, stored.m_itemType};
}

}  // namespace

DESCRIBE_TYPE(UnlockableHandAssignment) {
    FIELD(m_unlockableList);
    FIELD(m_selectionType);
}

DESCRIBE_TYPE(GrabbableAssignmentUnlockableListConfig) {
    FIELD(m_leftHandAssignment);
    FIELD(m_rightHandAssignment);
}

DESCRIBE_TYPE(GrabbableAssignmentUnlockableListDominantConfig) {
    FIELD(m_dominantHandAssignment);
    FIELD(m_undominantHandAssignment);
}

Ref<Grabbable> UnlockableHandAssignment::GetGrabbable(bool leftHand, ItemType itemType) const {
    if (!m_unlockableList) return m_grabbable;
    const InventorySlot slot = leftHand ? InventorySlot::LeftHand : InventorySlot::RightHand;
    const Ref<UnlockableTemplate> item =
        m_unlockableList->GetUnlocked<UnlockableTemplate>(m_selectionType, itemType, slot);
    // An item without a template, or whose template has no `Grabbable`, counts as no item and
    // leads to the fallback.
    const Ref<Grabbable> grabbable = item && item->m_template ? item->m_template->GetComponent<Grabbable>() : nullptr;
    return grabbable ? grabbable : m_grabbable;
}

HandAssignment GrabbableAssignmentUnlockableListConfig::GetLeftAssignment() {
    return Resolved(m_leftHandAssignment, true);
}

HandAssignment GrabbableAssignmentUnlockableListConfig::GetRightAssignment() {
    return Resolved(m_rightHandAssignment, false);
}

HandAssignment GrabbableAssignmentUnlockableListDominantConfig::Resolve(bool leftHand) {
    const bool isLeftDominant = PlayerDataManager::Instance().Get<SettingsPlayerDataObject>().FlipMovementHands();
    // Flipped, the left hand compares true with true and gets the dominant assignment; unflipped,
    // the right hand does, with false equal to false.
    UnlockableHandAssignment& stored =
        leftHand == isLeftDominant ? m_dominantHandAssignment : m_undominantHandAssignment;
    const HandAssignment assignment = Resolved(stored, true);
    // Overwrites the fallback, so if the list later offers nothing, `GetGrabbable` returns the
    // item resolved last.
    stored.m_grabbable = assignment.m_grabbable;
    return assignment;
}

}  // namespace orvex
