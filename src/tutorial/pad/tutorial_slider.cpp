/*
 * Raises its list for each change that ends at or above the threshold, so moving from 0.96 to 0.98
 * raises it again.
 */
#include "tutorial/pad/tutorial_slider.h"

#include "engine/ui/controls/slider.h"

namespace orvex {

DESCRIBE_TYPE(TutorialSlider) {
    FIELD(m_minValue);
    FIELD(m_onSliderMaxValue);
}

void TutorialSlider::OnStart() {
    PadUISlider::OnStart();
    m_slider->OnValueChanged().Subscribe(this, &Self::OnValueChanged);
}

void TutorialSlider::OnValueChanged(float value) {
    if (value >= m_minValue) m_onSliderMaxValue.Raise();
}

}  // namespace orvex
