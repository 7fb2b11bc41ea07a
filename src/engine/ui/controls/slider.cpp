/*
 * Keeps a number within its range and shows it through the anchors of the fill and the handle.
 * Pointer, keys and callers all end in SetValueWithoutNotify, which rounds, clamps and places both
 * parts; SetValue adds the event when the stored value differs. Pointer positions are read as
 * fractions of the track, the parent of the moving part.
 */
#include "engine/ui/controls/slider.h"

namespace engine {

DESCRIBE_TYPE(Slider) {
    FIELD(m_fill);
    FIELD(m_handle);
    FIELD(m_minValue);
    FIELD(m_maxValue);
    FIELD(m_wholeNumbers);
    FIELD(m_value);
    FIELD(m_onValueChanged);
    OPERATION(SetValue);
    OPERATION(SetValueWithoutNotify);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    SetValueWithoutNotify(m_value);
}

void Slider::SetValue(float value) {
    const float before = m_value;
    SetValueWithoutNotify(value);
    if (m_value != before) m_onValueChanged.Raise(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // NaN never equals itself, so once stored it would make every later comparison in SetValue
    // report a change.
    if (std::isnan(value)) return;
    m_value = Clamp(m_wholeNumbers ? Round(value) : value, m_minValue, m_maxValue);
    const float fraction = NormalizedValue();
    if (m_fill) m_fill->SetAnchors({{0, m_fill->GetAnchors().min.y}, {fraction, m_fill->GetAnchors().max.y}});
    if (m_handle) {
        m_handle->SetAnchors({{fraction, m_handle->GetAnchors().min.y}, {fraction, m_handle->GetAnchors().max.y}});
    }
}

void Slider::SetRange(float min, float max) {
    m_minValue = min;
    m_maxValue = max;
    // Clamps the old value to the new range: 8 becomes 5 when the maximum drops to 5, and the
    // event is raised.
    SetValue(m_value);
}

RectTransform& Slider::Track() const {
    const Ref<RectTransform> moving = m_handle ? m_handle : m_fill;
    return moving && moving->Owner().Parent() ? RectTransform::Of(*moving->Owner().Parent()) : Rectangle();
}

std::optional<float> Slider::FractionAt(const PointerEventData& event) const {
    const Rect track = Track().LocalRect();
    const auto point = event.PositionIn(Track());
    if (!point || track.width <= 0) return std::nullopt;
    return (point->x - track.x) / track.width;
}

void Slider::OnPointerDown(PointerEventData& event) {
    if (!Accepts(event)) return;
    Selectable::OnPointerDown(event);
    const auto onHandle = m_handle ? event.PositionIn(*m_handle) : std::nullopt;
    if (onHandle && m_handle->LocalRect().Contains(*onHandle)) {
        // Taking the handle at 0.53 while it stands at 0.5 stores 0.03, which OnDrag subtracts
        // again.
        m_grabOffset = FractionAt(event).value_or(0) - NormalizedValue();
    } else {
        m_grabOffset = 0;
        OnDrag(event);
    }
}

void Slider::OnDrag(PointerEventData& event) {
    if (!Accepts(event)) return;
    if (const auto fraction = FractionAt(event)) SetNormalizedValue(*fraction - m_grabOffset);
}

void Slider::OnMove(MoveEventData& event) {
    constexpr float kSteps = 10;
    if (event.direction.x == 0 || !AcceptsInput()) return Selectable::OnMove(event);
    // A range of 0 to 50 moves by 5 a step.
    SetValue(m_value + event.direction.x * (m_wholeNumbers ? 1 : (m_maxValue - m_minValue) / kSteps));
}

}  // namespace engine
