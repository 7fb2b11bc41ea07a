#pragma once

#include "core/prelude.h"
#include "core/types/item_types.h"
#include "engine/content/asset.h"
#include "engine/scene/ref.h"

namespace orvex {

class Grabbable;
class PooledObject;

/// Says what a level puts into each of the player's hands.
class GrabbableAssignmentConfigBase : public Asset {
    DECLARE_TYPE(GrabbableAssignmentConfigBase, Asset);

public:
    struct HandAssignment {
        DECLARE_RECORD(HandAssignment);

        Ref<Grabbable> m_grabbable;                  ///< A template. Optional.
        Ref<PooledObject> m_particleEffect;          ///< Shown where it is handed out and taken back. Optional.
        ItemType m_itemType = ItemType::Unassigned;  ///< `Unassigned`: the hand gets nothing.
    };

    virtual HandAssignment GetLeftAssignment() = 0;
    virtual HandAssignment GetRightAssignment() = 0;
};

/// The same objects every time.
class GrabbableAssignmentConfig : public GrabbableAssignmentConfigBase {
    DECLARE_TYPE(GrabbableAssignmentConfig, GrabbableAssignmentConfigBase);

public:
    HandAssignment GetLeftAssignment() override { return m_leftHandAssignment; }
    HandAssignment GetRightAssignment() override { return m_rightHandAssignment; }

private:
    HandAssignment m_leftHandAssignment;
    HandAssignment m_rightHandAssignment;
};

}  // namespace orvex
