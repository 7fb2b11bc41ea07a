/*
 * Keeps an entry's collider enabled only while the entry overlaps the visible part of its list.
 * Listen waits until m_scrollRect is set and then subscribes SetColliderState to its value
 * changes. IsInView does the geometry, one axis at a time.
 */
#include "ui/touch/ui_scroll_rect_collider_enabler.h"

#include "engine/physics/collider.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/local_space.h"

namespace orvex {

bool IsInView(const RectTransform& item, const RectTransform& view, Axis axis, float margin) {
    const float position = PositionWithin(item.Owner(), view.Owner())[axis];
    const Rect own = item.LocalRect();
    const Rect shown = view.LocalRect();
    // Two ranges overlap when each begins before the other ends. For a view from -50 to 50, a
    // margin of 0.5 and an item reaching 10 to each side, position 60 is in view (50.5 >= 50) and
    // 61 is not (50.5 < 51).
    return shown.Min()[axis] - margin <= position + own.Max()[axis] &&
           shown.Max()[axis] + margin >= position + own.Min()[axis];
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
    // Once subscribed, enabling the entry again must not subscribe it a second time.
    if (!m_isListening) StartRoutine(Listen());
}

void UIScrollRectColliderEnabler::SetColliderState() {
    const auto isHiddenAlong = [this](ScrollDirection direction, Axis axis) {
        // A direction that is not flagged never hides the entry, so with no flags the collider is
        // enabled.
        return HasAny(m_scrollDirection, direction) &&
               !IsInView(Rectangle(), m_scrollRect->Rectangle(), axis, m_distanceMarginForLoad);
    };
    GetComponent<Collider>()->SetEnabled(!isHiddenAlong(ScrollDirection::Horizontal, kHorizontal) &&
                                         !isHiddenAlong(ScrollDirection::Vertical, kVertical));
}

}  // namespace orvex
