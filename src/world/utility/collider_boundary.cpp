/*
 * Follows one collider through a trigger volume and ignores the others. The flag changes before
 * the events are raised, so listeners already read the new state.
 */
#include "world/utility/collider_boundary.h"

namespace orvex {

DESCRIBE_TYPE(ColliderBoundary) {
    FIELD(m_colliderTracked);
    FIELD(m_onLeftBoundary);
    FIELD(m_onEnteredBoundary);
    OPERATION(SetColliderTracked);
}

void ColliderBoundary::SetColliderTracked(Ref<Collider> collider) {
    m_colliderTracked = collider;
    // Cleared before the switch, so that an entry the switch causes is not wiped out.
    m_isInsideBoundary = false;
    Owner().SetActive(false);
    Owner().SetActive(true);
}

void ColliderBoundary::OnTriggerEnter(Collider& other) {
    if (m_colliderTracked != &other) return;
    m_isInsideBoundary = true;
    m_onEnteredBoundary.Raise(other);
}

void ColliderBoundary::OnTriggerExit(Collider& other) {
    if (m_colliderTracked != &other) return;
    m_isInsideBoundary = false;
    m_onLeftBoundary.Raise(other);
}

}  // namespace orvex
