#pragma once

#include "core/prelude.h"
#include "engine/animation/ease.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"
#include "engine/ui/events/event_handlers.h"

namespace engine {
class ScrollRect;
}  // namespace engine

namespace orvex {

/// Scrolls a list smoothly until one of its entries is in the middle of the view.
class ScrollRectScroller : public Component, public IPointerDownHandler {
    DECLARE_TYPE(ScrollRectScroller, Component, IPointerDownHandler);

public:
    /// While the list is hidden the request is lost, unless `m_queueScrollIfDisabled` is set.
    void ScrollToChild(int index);
    /// While the list is hidden the request is kept.
    void ScrollToChild(RectTransform& child);
    void StopScroll();
    /// For the scrolls that start from now on.
    void SetScrollSpeed(float speed) { m_scrollSpeed = speed; }
    void SetEase(Ease ease) { m_tweenEase = ease; }

    ScrollRect& View() const { return *m_scrollRect; }

    bool IsAutoScrolling() const { return m_isAutoScrolling; }
    /// Of the last scroll that was started, in seconds; -1 before the first.
    float CurrentScrollingDuration() const { return m_scrollDuration; }
    bool IsViewPortBiggerThanContent(float& totalScrollHeight) const;

    void OnPointerDown(PointerEventData&) override { StopScroll(); }

private:
    void OnEnable() override;

    Routine WaitForEntries();
    Routine ScrollToIndex(int index);
    Routine ScrollToEntry(Ref<RectTransform> child);
    Routine ScrollAfterDelay(Ref<RectTransform> child);
    void DoScroll(const RectTransform& target);
    void SlideContentTo(const RectTransform& target);
    void StartTween(float position);

    Ref<ScrollRect> m_scrollRect;
    Ref<RectTransform> m_contentRoot;
    float m_scrollSpeed = 2;  ///< Normalised positions a second; for the simple method, seconds.
    Ease m_tweenEase = Ease::InOutCubic;
    float m_scrollDelay = 0;  ///< Seconds.
    bool m_queueScrollIfDisabled = false;
    bool m_useSimpleMethod = false;  ///< Moves the content itself until the entry is at its origin.
    bool m_waitForLayoutRebuild = true;

    Tween m_scrollTween;
    float m_scrollDuration = -1;
    bool m_isScrollQueued = false;
    int m_queuedScrollIndex = -1;
    Ref<RectTransform> m_queuedScrollChild;
    bool m_isAutoScrolling = false;
};

}  // namespace orvex
