/*
 * Raises one event as a valid collider enters the volume and another as one leaves, with
 * m_isOpened making the two alternate. A collider is valid by its layer and, if a tag is set, by
 * that as well. m_collider holds the last valid one to enter, so that OnDisable can report its
 * exit.
 */
#include "world/areas/location_trigger_event.h"

#include "engine/physics/collider.h"

namespace orvex {

DESCRIBE_TYPE(LocationTriggerEvent) {
    FIELD(m_validLayerMask);
    FIELD(m_validTag);
    FIELD(m_oneTimeUse);
    FIELD(m_onEnterLocation);
    FIELD(m_onExitLocation);
}

bool LocationTriggerEvent::IsValidObject(const Collider& other) const {
    return m_validLayerMask.Contains(other.Owner().Layer()) && (m_validTag.empty() || other.Owner().HasTag(m_validTag));
}

void LocationTriggerEvent::OnTriggerEnter(Collider& other) {
    if (!IsValidObject(other)) return;
    OnEnter(&other);
    m_collider = other;
}

void LocationTriggerEvent::OnTriggerExit(Collider& other) {
    // Cleared before the exit is handled, so that a later OnDisable does not report the same
    // collider again.
    if (m_collider == &other) m_collider = nullptr;
    if (!IsValidObject(other)) return;
    OnExit(&other);
    if (m_oneTimeUse) Destroy(Owner());
}

void LocationTriggerEvent::OnDisable() {
    if (m_collider) OnTriggerExit(*m_collider);
}

void LocationTriggerEvent::OnEnter(Collider* /*other*/) {
    if (!std::exchange(m_isOpened, true)) m_onEnterLocation.Raise();
}

void LocationTriggerEvent::OnExit(Collider* /*other*/) {
    if (std::exchange(m_isOpened, false)) m_onExitLocation.Raise();
}

}  // namespace orvex
