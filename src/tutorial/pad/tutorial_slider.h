#pragma once

#include "ui/touch/pad_drag_widgets.h"

namespace orvex {

/// A slider on the pad that runs a list for every change near its end.
class TutorialSlider : public PadUISlider {
    DECLARE_TYPE(TutorialSlider, PadUISlider);

public:
    void OnValueChanged(float value);

private:
    void OnStart() override;

    float m_minValue = 0.95F;
    EventList<> m_onSliderMaxValue;
};

}  // namespace orvex
