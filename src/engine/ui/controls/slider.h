#pragma once

#include "engine/ui/controls/selectable.h"

namespace engine {

/// A control that picks a number, from left to right. Its fill and its handle span and travel their parents.
class Slider : public Selectable, public IDragHandler {
    DECLARE_TYPE(Slider, Selectable);

public:
    float Value() const { return m_value; }
    /// Clamped, and rounded for a slider of whole numbers.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const { return InverseLerp(m_minValue, m_maxValue, m_value); }
    void SetNormalizedValue(float fraction) { SetValue(Lerp(m_minValue, m_maxValue, fraction)); }
    float MinValue() const { return m_minValue; }
    float MaxValue() const { return m_maxValue; }
    void SetRange(float min, float max);
    EventList<float>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnMove(MoveEventData& event) override;

protected:
    void OnEnable() override;
    void OnFieldsChanged() override { SetValueWithoutNotify(m_value); }

private:
    RectTransform& Track() const;
    /// The fraction of the track under the pointer, unclamped.
    std::optional<float> FractionAt(const PointerEventData& event) const;

    Ref<RectTransform> m_fill;    ///< Optional.
    Ref<RectTransform> m_handle;  ///< Optional.
    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    EventList<float> m_onValueChanged;
    float m_grabOffset = 0;  ///< Keeps the handle from jumping when it is taken off centre.
};

}  // namespace engine
