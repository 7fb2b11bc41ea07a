/*
 * Relays the pad controller's static events to its own event lists, subscribing on enable and
 * unsubscribing on disable.
 */
#include "ui/pad/panels/pad_state_listener.h"

#include "ui/pad/panels/pad_ui_controller.h"

namespace orvex {

DESCRIBE_TYPE(PadStateListener) {
    FIELD(m_listenForSpecificPanel);
    FIELD(m_listenForPanelClose);
    FIELD(m_panelType);
    FIELD(m_onPanelSwitched);
    FIELD(m_onNotificationUpdated);
}

void PadStateListener::OnEnable() {
    PadUIController::OnPanelSwitched->Subscribe(this, &PadStateListener::OnPanelSwitched);
    PadUIController::OnNotificationUpdated->Subscribe(this, &PadStateListener::OnNotificationUpdated);
}

void PadStateListener::OnDisable() {
    PadUIController::OnPanelSwitched->UnsubscribeAll(this);
    PadUIController::OnNotificationUpdated->UnsubscribeAll(this);
}

void PadStateListener::OnPanelSwitched(PadPanelType type, PadPullout& /*pullout*/) {
    // Listening for the close of Map, a switch to Main raises true and one to Map raises false.
    // Without a specific panel the value is false for every switch.
    m_onPanelSwitched.Raise(m_listenForSpecificPanel && (type == m_panelType) != m_listenForPanelClose);
}

void PadStateListener::OnNotificationUpdated(PadPanelType type, bool /*pending*/) {
    if (!m_listenForSpecificPanel || type == m_panelType) m_onNotificationUpdated.Raise();
}

}  // namespace orvex
