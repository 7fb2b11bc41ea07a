/*
 * Guards the touches that reach widgets on the pad. TouchUI acts only when the panel check passes,
 * the pad's input accepts the hand and the detection trigger agrees or is ignored. It then hands
 * on to the base class and reports the interaction as completed. StayInUI runs the same path for a
 * finger that is already inside.
 */
#include "ui/touch/pad_ui_element.h"

#include "ui/pad/device/pad_input.h"
#include "ui/pad/panels/pad_ui_controller.h"
#include "ui/pad/panels/pad_ui_panel.h"

namespace orvex {

DESCRIBE_TYPE(PadWidget) {
    FIELD(m_padController);
    FIELD(m_checkCurrentPanel);
    FIELD(m_thisPanelType);
}

void PadWidget::OnStart() {
    TouchableUI::OnStart();
    if (const auto panel = GetComponentInParent<PadUIPanel>(); panel && !m_thisPanelType) {
        m_thisPanelType = panel->m_panelType;
    }
}

bool PadWidget::FindPad() {
    if (!m_padController) m_padController = PadUIController::FindPad();
    return static_cast<bool>(m_padController);
}

bool PadWidget::IsPokeReady(const IHand& hand) { return FindPad() && m_padController->Input().CanHandInteract(hand); }

bool PadWidget::PassesPanelCheck() const {
    return !m_checkCurrentPanel || m_thisPanelType == *PadUIController::CurrentPanel;
}

DESCRIBE_TYPE(PadUIElement) { FIELD(m_ignoreDetectionMask); }

bool PadUIElement::IsPokedBy(const IHand& hand) {
    return IsPokeReady(hand) && (m_ignoreDetectionMask || m_padController->InDetectionTrigger());
}

void PadUIElement::TouchUI(IHand& handTouched, bool forceInteracted) {
    if (!PassesPanelCheck() || !IsPokedBy(handTouched)) return;
    PadWidget::TouchUI(handTouched, forceInteracted);
    // Uses up the poke, so that IsPokeReady can refuse it to the next widget the finger meets.
    if (m_padController) m_padController->Input().CompletedInteraction();
}

void PadUIElement::StayInUI(IHand& handIn) {
    // This is a virtual call, so a subclass that overrides TouchUI gets its own version run here.
    if (IsPokedBy(handIn)) TouchUI(handIn, false);
}

}  // namespace orvex
