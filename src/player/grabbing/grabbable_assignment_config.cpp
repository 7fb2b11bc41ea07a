/*
 * Registers the fields by which a config asset names a grabbable, an effect and an item type for
 * each hand; the base registers none.
 */
#include "player/grabbing/grabbable_assignment_config.h"

#include "core/pools/pooled_object.h"
#include "player/grabbing/grabbable.h"

namespace orvex {

DESCRIBE_TYPE(GrabbableAssignmentConfigBase::HandAssignment) {
    FIELD(m_grabbable);
    FIELD(m_particleEffect);
    FIELD(m_itemType);
}

DESCRIBE_TYPE(GrabbableAssignmentConfigBase) {}

DESCRIBE_TYPE(GrabbableAssignmentConfig) {
    FIELD(m_leftHandAssignment);
    FIELD(m_rightHandAssignment);
}

}  // namespace orvex
