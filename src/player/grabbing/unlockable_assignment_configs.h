#pragma once

#include "core/unlockables/unlockable_list.h"
#include "player/grabbing/grabbable_assignment_config.h"

namespace orvex {

/// Each hand gets one of the player's unlocked items, chosen for that hand.
class GrabbableAssignmentUnlockableListConfig : public GrabbableAssignmentConfigBase {
    DECLARE_TYPE(GrabbableAssignmentUnlockableListConfig, GrabbableAssignmentConfigBase);

public:
    struct UnlockableHandAssignment : HandAssignment {
        DECLARE_RECORD(UnlockableHandAssignment, HandAssignment);

        /// `m_grabbable` when the list has nothing to offer.
        Ref<Grabbable> GetGrabbable(bool leftHand, ItemType itemType) const;

        Ref<UnlockableList> m_unlockableList;  ///< Optional.
        UnlockableList::SelectionType m_selectionType = UnlockableList::SelectionType::Selected;
    };

    HandAssignment GetLeftAssignment() override;
    HandAssignment GetRightAssignment() override;

private:
    UnlockableHandAssignment m_leftHandAssignment;
    UnlockableHandAssignment m_rightHandAssignment;
};

/// The same by dominant hand: the right one, unless the player has flipped the movement hands. Both items are those
/// chosen for the left hand's slot, and each becomes the fallback for the rest of the run.
class GrabbableAssignmentUnlockableListDominantConfig : public GrabbableAssignmentConfigBase {
    DECLARE_TYPE(GrabbableAssignmentUnlockableListDominantConfig, GrabbableAssignmentConfigBase);

public:
    HandAssignment GetLeftAssignment() override { return Resolve(true); }
    HandAssignment GetRightAssignment() override { return Resolve(false); }

private:
    HandAssignment Resolve(bool leftHand);

    GrabbableAssignmentUnlockableListConfig::UnlockableHandAssignment m_dominantHandAssignment;
    GrabbableAssignmentUnlockableListConfig::UnlockableHandAssignment m_undominantHandAssignment;
};

}  // namespace orvex
