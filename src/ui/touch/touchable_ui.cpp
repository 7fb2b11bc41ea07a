/*
 * Turns a fingertip's touch into a click or a flip, then vibrates the controller and emits an
 * analytics event. TouchUI and StayInUI both lead to InteractWithUI, which sets m_doneTouch so
 * that a resting finger does not act again before ClearTouch. OnCreate looks up the controls, and
 * OnStart the names that the event carries.
 */
#include "ui/touch/touchable_ui.h"

#include "analytics/analytics_service.h"
#include "analytics/events/ui_events.h"
#include "core/logging/logging.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "player/hands/i_hand.h"
#include "ui/pad/panels/pad_ui_panel.h"

namespace orvex {

DESCRIBE_TYPE(TouchableUI) {
    FIELD(m_name);
    FIELD(m_touchVibration);
    FIELD(m_interactOnTouch);
}

void TouchableUI::OnCreate() {
    m_button = GetComponent<Button>();
    m_toggle = GetComponent<Toggle>();
    if (!m_button && !m_toggle) Logging::LogError("Touchable UI: " + Owner().Name() + " No button found", this);
}

void TouchableUI::OnStart() {
    if (m_name.empty()) m_name = Owner().Name();
    if (const auto panel = GetComponentInParent<PadUIPanel>()) m_screenName = panel->Owner().Name();
}

void TouchableUI::TouchUI(IHand& handTouched, bool forceInteracted) {
    if (m_interactOnTouch) InteractWithUI(&handTouched, forceInteracted);
}

void TouchableUI::StayInUI(IHand& handIn) {
    if (!m_doneTouch) TouchUI(handIn, false);
    m_doingTouch = true;
}

void TouchableUI::InteractWithUI(IHand* handTouched, bool forceInteracted) {
    bool acted = forceInteracted;
    if (m_button && m_button->IsInteractable()) {
        m_button->OnClick().Raise();
        acted = true;
    }
    if (m_toggle && m_toggle->IsInteractable()) {
        m_toggle->SetIsOn(!m_toggle->IsOn());
        acted = true;
    }
    // Set even when no control was interactable, so that StayInUI does not press a control that
    // becomes interactable under a resting finger.
    m_doneTouch = true;
    if (!acted) return;

    Analytics::Events::PhysicalUIInteraction event{.screen = m_screenName, .component = m_name};
    if (handTouched) {
        handTouched->Controller()->Vibrate(m_touchVibration);
        event.hand = handTouched->Side();
    }
    Analytics::AnalyticsService::EmitEvent(event);
}

}  // namespace orvex
