/*
 * Subscribes to the shared pause event on creation and relays each change, first to the list that
 * takes the flag, then to the one for a pause or a resume.
 */
#include "platform/application_state_change_listener.h"

#include "platform/application_state_manager.h"

namespace orvex::Platform {

DESCRIBE_TYPE(ApplicationStateChangeListener) {
    FIELD(m_onlyTriggerEventsWhileActive);
    FIELD(m_onApplicationStateChange);
    FIELD(m_onApplicationResumed);
    FIELD(m_onApplicationPaused);
}

void ApplicationStateChangeListener::OnCreate() {
    ApplicationStateManagerBase::OnApplicationStateChanged->Subscribe(
        this, &ApplicationStateChangeListener::OnApplicationStateChanged);
}

void ApplicationStateChangeListener::OnApplicationStateChanged(bool isPaused) {
    // A change skipped here is dropped, not raised later when the owner becomes active.
    if (m_onlyTriggerEventsWhileActive && !Owner().IsActive()) return;
    m_onApplicationStateChange.Raise(isPaused);
    (isPaused ? m_onApplicationPaused : m_onApplicationResumed).Raise();
}

}  // namespace orvex::Platform
