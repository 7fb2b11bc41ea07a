#include "ui/touch/ui_scroll_rect_collider_enabler.h"

#include "engine/physics/collider.h"
#include "engine/ui/controls/scroll_rect.h"

namespace orvex {

bool IsInView(const RectTransform& item, const RectTransform& view, Axis axis, float margin) {
    // By way of local poses: world ones are too coarse while the pad's screen is parked.
    const int along = static_cast<int>(axis);
    float position = 0;
    for (const Object* object = &item.Owner(); object && object != &view.Owner(); object = object->Parent()) {
        position = position * object->LocalScale()[along] + object->LocalPosition()[along];
    }
    const Rect own = item.LocalRect();
    const Rect shown = view.LocalRect();
    return shown.Min()[along] - margin <= position + own.Max()[along] &&
           shown.Max()[along] + margin >= position + own.Min()[along];
}

DESCRIBE_TYPE(UIScrollRectColliderEnabler) {
    FIELD(m_scrollRect);
    FIELD(m_distanceMarginForLoad);
    FIELD(m_scrollDirection);
}

Routine UIScrollRectColliderEnabler::Listen() {
    while (!m_scrollRect) co_await NextFrame();
    m_scrollRect->OnValueChanged().Subscribe(this, &UIScrollRectColliderEnabler::SetColliderState);
    m_isListening = true;
}

void UIScrollRectColliderEnabler::OnEnable() {
    if (!m_isListening) StartRoutine(Listen());
}

void UIScrollRectColliderEnabler::SetColliderState() {
    const auto isHiddenAlong = [this](ScrollDirection direction, Axis axis) {
        return HasAny(m_scrollDirection, direction) &&
               !IsInView(Rectangle(), m_scrollRect->Rectangle(), axis, m_distanceMarginForLoad);
    };
    GetComponent<Collider>()->SetEnabled(!isHiddenAlong(ScrollDirection::Horizontal, kHorizontal) &&
                                         !isHiddenAlong(ScrollDirection::Vertical, kVertical));
}

}  // namespace orvex
