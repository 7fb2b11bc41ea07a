#pragma once

#include "ui/touch/pad_ui_element.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Slider;
}  // namespace engine

namespace orvex {

class ScrollRectScroller;

/// The base of the widgets that follow the finger from where it poked them until it leaves.
class PadDragWidget : public PadWidget {
    DECLARE_TYPE(PadDragWidget, PadWidget);

public:
    void ReleaseUI(IHand& /*handReleased*/) override { EndDrag(); }

protected:
    void OnCreate() override {}
    /// A collider that is switched off reports no exit.
    void OnDisable() override { EndDrag(); }

    /// Uses up the poke. False when that hand has none ready.
    bool BeginDrag(IHand& hand, const Object& space);
    virtual void EndDrag();
    bool IsDragging() const;
    /// From the fingertip back to where the drag began, in `space`.
    Vec2 Movement(const Object& space) const;

private:
    Ref<IHand> m_activeHand;
    Vec3 m_initialPosition;
};

/// Scrolls a list by dragging it. It stops dead when the finger leaves.
class PadUIScrollRect : public PadDragWidget {
    DECLARE_TYPE(PadUIScrollRect, PadDragWidget);

public:
    void TouchUI(IHand& handTouched, bool forceInteracted) override;
    void StayInUI(IHand& handIn) override;
    void ApplyScrollSpeed(float amount, bool additive);

    Ref<ScrollRect> m_scrollRect;
    /// In every frame of a drag, also within the dead zone.
    Event<Vec2> m_moveAttempt;

private:
    void OnFrame() override;
    void EndDrag() override;

    Ref<RectTransform> m_scrollRectContent;
    Ref<ScrollRectScroller> m_scroller;  ///< Optional.
    float m_sensitivity = 1;
    float m_deadZone = 0;  ///< In the list's units.

    Vec2 m_initialScroll;
    bool m_passedDeadZone = false;
};

/// Drags the slider on its object by as much as the finger moves.
class PadUISlider : public PadDragWidget {
    DECLARE_TYPE(PadUISlider, PadDragWidget);

public:
    void TouchUI(IHand& handTouched, bool forceInteracted) override;
    void StayInUI(IHand& handIn) override;

protected:
    void OnStart() override;
    void OnFrame() override;

    Ref<Slider> m_slider;

private:
    Ref<RectTransform> m_rectTransform;  ///< Its width is the whole range.
    float m_initialSliderValue = 0;
};

}  // namespace orvex
