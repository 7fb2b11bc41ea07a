/*
 * Lets ping results work the trigger while something is inside it. Entering only subscribes and
 * asks for checks at its own rate; each result then opens or closes the base trigger and shows or
 * hides the offline message.
 */
#include "world/portals/location_trigger_event_online.h"

#include "platform/network_manager.h"

namespace orvex {

using Systems::NetworkManager;

DESCRIBE_TYPE(LocationTriggerEventOnline) {
    FIELD(m_offlineMessage).Required();
    FIELD(m_pingCheckFrequency);
}

void LocationTriggerEventOnline::OnEnter(Collider* /*other*/) {
    NetworkManager::OnPingResultReceived->Subscribe(this, &Self::OnPingResult);
    NetworkManager::Instance->m_pingFrequencyFeatureLock.Lock(this, m_pingCheckFrequency);
}

void LocationTriggerEventOnline::OnPingResult(bool online) {
    m_offlineMessage->SetActive(!online);
    online ? LocationTriggerEvent::OnEnter(nullptr) : LocationTriggerEvent::OnExit(nullptr);
}

void LocationTriggerEventOnline::OnExit(Collider* other) {
    StopChecking();
    m_offlineMessage->SetActive(false);
    LocationTriggerEvent::OnExit(other);
}

void LocationTriggerEventOnline::OnDisable() {
    LocationTriggerEvent::OnDisable();
    // Disabling must end the checks too, or a later ping result could open a disabled trigger.
    StopChecking();
}

void LocationTriggerEventOnline::StopChecking() {
    NetworkManager::OnPingResultReceived->UnsubscribeAll(this);
    if (NetworkManager::Instance) NetworkManager::Instance->m_pingFrequencyFeatureLock.Release(this);
}

}  // namespace orvex
