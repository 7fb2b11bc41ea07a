/*
 * Connects UI controls to number labels, formatting values with a configurable format. The slider
 * display follows its slider's change event, while the stepper owns its value and changes it
 * through `StepBy` when a button is clicked. Both subscribe when enabled and unsubscribe when
 * disabled, and show their starting value in `OnStart`.
 */
#include "devtools/menus/debug_menu_controls.h"

#include "engine/localisation/format.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"

namespace orvex {

DESCRIBE_TYPE(DebugMenuSlider) {
    FIELD(m_sliderUI).Required();
    FIELD(m_format);
    FIELD(m_text).Required();
    OPERATION(ShowSliderValue);
}

// The event reports only changes, so the starting value has to be shown by hand.
void DebugMenuSlider::OnStart() { ShowSliderValue(m_sliderUI->Value()); }

void DebugMenuSlider::OnEnable() { m_sliderUI->OnValueChanged().Subscribe(this, &DebugMenuSlider::ShowSliderValue); }

void DebugMenuSlider::OnDisable() {
    // The slider may already be destroyed when this runs during teardown.
    if (m_sliderUI) m_sliderUI->OnValueChanged().Unsubscribe(this, &DebugMenuSlider::ShowSliderValue);
}

void DebugMenuSlider::ShowSliderValue(float value) { m_text->SetText(FormatNumber(value, m_format)); }

DESCRIBE_TYPE(DebugMenuStepper) {
    FIELD(m_plus).Required();
    FIELD(m_minus).Required();
    FIELD(OnValueChanged);
    FIELD(m_value);
    FIELD(m_min);
    FIELD(m_max);
    FIELD(m_step);
    FIELD(m_format);
    FIELD(m_text).Required();
    OPERATION(OnPlus);
    OPERATION(OnMinus);
}

void DebugMenuStepper::OnStart() { Show(); }

void DebugMenuStepper::OnEnable() {
    m_plus->OnClick().Subscribe(this, &DebugMenuStepper::OnPlus);
    m_minus->OnClick().Subscribe(this, &DebugMenuStepper::OnMinus);
}

void DebugMenuStepper::OnDisable() {
    if (m_plus) m_plus->OnClick().Unsubscribe(this, &DebugMenuStepper::OnPlus);
    if (m_minus) m_minus->OnClick().Unsubscribe(this, &DebugMenuStepper::OnMinus);
}

void DebugMenuStepper::SetValue(float value) {
    // The value is stored as given, without applying the limits; they take effect at the next
    // step.
    m_value = value;
    Show();
}

void DebugMenuStepper::OnPlus() { StepBy(m_step); }

void DebugMenuStepper::OnMinus() { StepBy(-m_step); }

void DebugMenuStepper::StepBy(float amount) {
    // With a maximum of 1 and a step of 0.1, a plus at 0.95 gives 1, not 1.05.
    m_value = Clamp(m_value + amount, m_min, m_max);
    Show();
    // Raised last, so listeners that read `Value()` or look at the label find the new number.
    OnValueChanged.Raise(m_value);
}

void DebugMenuStepper::Show() { m_text->SetText(FormatNumber(m_value, m_format)); }

}  // namespace orvex
