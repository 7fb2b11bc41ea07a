#pragma once

#include "engine/ui/events/event_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// Slides its content behind a viewport by drag, wheel or stick, and never lets it leave. Normalised positions run from
/// the left and the bottom (0) to the right and the top (1). Content smaller than the viewport rests at the top left.
class ScrollRect : public RectComponent,
                   public IPotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    DECLARE_TYPE(ScrollRect, RectComponent);

public:
    RectTransform& Content() const { return *m_content; }
    RectTransform& Viewport() const { return m_viewport ? *m_viewport : Rectangle(); }
    bool IsHorizontal() const { return m_horizontal; }
    bool IsVertical() const { return m_vertical; }

    Vec2 NormalizedPosition() const;
    /// Rebuilds marked layouts first, so that it holds for content that was just filled.
    void SetNormalizedPosition(Vec2 position);
    void SetNormalizedPositionWithoutNotify(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition({NormalizedPosition().x, position}); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition({position, NormalizedPosition().y}); }
    void StopMovement() { m_velocity = {}; }
    /// Raised with the normalised position whenever the content has moved or changed size.
    EventList<Vec2>& OnValueChanged() { return m_onValueChanged; }

    void OnPotentialDrag(PointerEventData&) override { StopMovement(); }
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

private:
    void OnDisable() override;
    void OnLateFrame() override;

    /// In the viewport's space, like the next two.
    Rect ContentRect() const;
    /// How much more there is of the content than fits; 0 at least.
    Vec2 Overflow() const;
    /// How far the content is from resting at the top left, leftwards and upwards.
    Vec2 Scrolled() const;
    void ScrollTo(Vec2 scrolled);
    void MoveContent(Vec2 offset);
    void Coast(float deltaTime);
    bool TakeChanged();
    void PlaceThumb();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;  ///< Its own rectangle unless set.
    Ref<RectTransform> m_thumb;     ///< Optional. Shows, within its parent, which part of the height is in view.
    bool m_horizontal = false;
    bool m_vertical = true;
    float m_decelerationRate = 0.05F;  ///< The share of a fling's speed that is left after a second.
    float m_scrollSensitivity = 10;    ///< Units moved for a scroll delta of 1.
    EventList<Vec2> m_onValueChanged;

    std::optional<Vec2> m_grabbedPoint;  ///< During a drag: what is held, from the content's lower left corner.
    Vec2 m_draggedThisFrame;
    Vec2 m_velocity;
    Rect m_reportedContent;
};

}  // namespace engine
