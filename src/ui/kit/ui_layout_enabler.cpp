/*
 * Turns a layout group and a size fitter on or off together, at once or after a delay in seconds.
 * Enabling, disabling and the public calls go through SetLayoutGroupEnable, which reaches Switch
 * either directly or through a routine.
 */
#include "ui/kit/ui_layout_enabler.h"

#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_group.h"

namespace orvex {

DESCRIBE_TYPE(UILayoutEnabler) {
    FIELD(m_setValueOnEnable);
    FIELD(m_valueOnEnable);
    FIELD(m_delay);
    FIELD(m_setValueOnDisable);
    FIELD(m_valueOnDisable);
    OPERATION(EnableLayout);
    OPERATION(DisableLayoutAfterDelay);
    OPERATION(EnableThenDisableLayoutAfterDelay);
}

void UILayoutEnabler::OnCreate() {
    m_layoutGroup = GetComponent<LayoutGroup>();
    m_contentSizeFitter = GetComponent<ContentSizeFitter>();
}

void UILayoutEnabler::OnEnable() {
    if (m_setValueOnEnable) SetLayoutGroupEnable(m_valueOnEnable, m_delay);
}

void UILayoutEnabler::OnDisable() {
    if (m_setValueOnDisable) SetLayoutGroupEnable(m_valueOnDisable, 0);
}

void UILayoutEnabler::SetLayoutGroupEnable(bool value, float delay) {
    if (delay <= 0) return Switch(value);
    if (!Owner().IsActive()) return;
    // Stopping the pending routine first keeps an older value from landing after this one.
    m_disableCountdown.Stop();
    m_disableCountdown = StartRoutine(SwitchAfter(value, delay));
}

// With a delay of 2 the layout is on at once and off two seconds later. With 0 both switches
// happen within this call, and it ends off.
void UILayoutEnabler::EnableThenDisableLayoutAfterDelay(float delay) {
    EnableLayout();
    DisableLayoutAfterDelay(delay);
}

void UILayoutEnabler::Switch(bool value) {
    if (m_layoutGroup) m_layoutGroup->SetEnabled(value);
    if (m_contentSizeFitter) m_contentSizeFitter->SetEnabled(value);
}

Routine UILayoutEnabler::SwitchAfter(bool value, float delay) {
    co_await Seconds(delay);
    Switch(value);
}

}  // namespace orvex
