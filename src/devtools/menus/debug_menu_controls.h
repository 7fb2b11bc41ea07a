#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

namespace engine {
class Button;
class Slider;
class TextGraphic;
}  // namespace engine

// The number controls of the developer panels.

namespace orvex {

/// Shows its slider's value as text.
class DebugMenuSlider : public Component {
    DECLARE_TYPE(DebugMenuSlider, Component);

public:
    void ShowSliderValue(float value);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Slider> m_sliderUI;
    std::string m_format = "F2";
    Ref<TextGraphic> m_text;
};

/// A number that a plus and a minus button step within its limits.
class DebugMenuStepper : public Component {
    DECLARE_TYPE(DebugMenuStepper, Component);

public:
    float Value() const { return m_value; }
    /// Shows it, without raising `OnValueChanged`.
    void SetValue(float value);

    /// Each steps, clamps, shows and raises `OnValueChanged`, even when the limit kept the value.
    void OnPlus();
    void OnMinus();

    EventList<float> OnValueChanged;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void StepBy(float amount);
    void Show();

    Ref<Button> m_plus;
    Ref<Button> m_minus;
    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
    float m_step = 0.1F;
    std::string m_format = "F2";
    Ref<TextGraphic> m_text;
};

}  // namespace orvex
