/*
 * Passes a toggle's changes on to further events, either through a subscription or by comparing
 * its value each frame.
 */
#include "ui/kit/toggle_events.h"

#include "core/logging/logging.h"
#include "engine/ui/controls/toggle.h"

namespace orvex {

DESCRIBE_TYPE(InvertedToggleEvent) { FIELD(m_onValueChangedInverse); }

void InvertedToggleEvent::OnCreate() { m_toggle = GetComponent<Toggle>(); }

void InvertedToggleEvent::OnStart() {
    // Without a toggle on the object, this reports the error and subscribes to nothing.
    if (!m_toggle) return Logging::LogError("Did not find a toggle", this);
    m_toggle->OnValueChanged().Subscribe(this, &InvertedToggleEvent::OnValueChanged);
}

DESCRIBE_TYPE(UIToggleManualEvents) {
    FIELD(m_toggle).Required();
    FIELD(m_useUpdateToTrackEvents);
    FIELD(m_onToggleOn);
    FIELD(m_onToggleOff);
    OPERATION(OnValueChanged);
}

void UIToggleManualEvents::OnStart() {
    // Subscribing only when polling is off keeps a change from being handled twice.
    if (!m_useUpdateToTrackEvents) m_toggle->OnValueChanged().Subscribe(this, &UIToggleManualEvents::OnValueChanged);
}

void UIToggleManualEvents::OnFrame() {
    if (!m_useUpdateToTrackEvents || m_toggle->IsOn() == m_previousToggleValue) return;
    // The new value is stored first, so the next frame sees no difference.
    m_previousToggleValue = m_toggle->IsOn();
    OnValueChanged(m_previousToggleValue);
}

}  // namespace orvex
