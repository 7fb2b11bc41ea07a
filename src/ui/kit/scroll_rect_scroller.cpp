/*
 * Turns a request for a list entry into a tween of the scroll position. A request either starts a
 * routine or is queued until OnEnable replays it. The routine waits for entries, layout and the
 * delay, and only then does DoScroll measure and start the tween. A new scroll or a press of the
 * pointer ends the tween under way.
 */
#include "ui/kit/scroll_rect_scroller.h"

#include "engine/animation/tween/tweens.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/local_space.h"

namespace orvex {

DESCRIBE_TYPE(ScrollRectScroller) {
    FIELD(m_scrollRect).Required();
    FIELD(m_contentRoot).Required();
    FIELD(m_scrollSpeed);
    FIELD(m_tweenEase);
    FIELD(m_scrollDelay);
    FIELD(m_queueScrollIfDisabled);
    FIELD(m_useSimpleMethod);
    FIELD(m_waitForLayoutRebuild);
    OPERATION_AS("ScrollToChild", [](Self& self, int index) { self.ScrollToChild(index); });
    OPERATION(StopScroll);
}

void ScrollRectScroller::OnEnable() {
    // The flag is cleared as it is read, so a queued request is replayed once. A queued child goes
    // before a queued index.
    if (!std::exchange(m_isScrollQueued, false)) return;
    if (m_queuedScrollChild) {
        ScrollToChild(*m_queuedScrollChild);
    } else {
        ScrollToChild(m_queuedScrollIndex);
    }
}

void ScrollRectScroller::ScrollToChild(int index) {
    if (IsActiveAndEnabled()) {
        StartRoutine(ScrollToIndex(index));
    } else if (m_queueScrollIfDisabled) {
        m_isScrollQueued = true;
        m_queuedScrollIndex = index;
    }
}

void ScrollRectScroller::ScrollToChild(RectTransform& child) {
    if (Owner().IsActive()) {
        StartRoutine(ScrollToEntry(child));
    } else {
        m_isScrollQueued = true;
        m_queuedScrollChild = child;
    }
}

void ScrollRectScroller::StopScroll() {
    m_scrollTween.Kill();
    m_isAutoScrolling = false;
}

bool ScrollRectScroller::IsViewPortBiggerThanContent(float& totalScrollHeight) const {
    totalScrollHeight = m_contentRoot->Size().y - m_scrollRect->Viewport().Size().y;
    // The height is how far the content overhangs the view. DoScroll divides by it, so it must
    // leave early when this is zero or less.
    return totalScrollHeight <= 0;
}

// Entries may be added after the request, so this waits for the first one. While the list stays
// empty, the routine keeps waiting.
Routine ScrollRectScroller::WaitForEntries() {
    while (m_contentRoot->Owner().ChildCount() == 0) co_await NextFrame();
    if (m_waitForLayoutRebuild) co_await NextFrame();
}

Routine ScrollRectScroller::ScrollToIndex(int index) {
    m_queuedScrollIndex = -1;
    co_await WaitForEntries();
    // The index can be checked only now that there are entries; one out of range ends the routine
    // quietly.
    if (index < 0 || index >= m_contentRoot->Owner().ChildCount()) co_return;
    co_await ScrollAfterDelay(m_contentRoot->Owner().Child(index).GetComponent<RectTransform>());
}

Routine ScrollRectScroller::ScrollToEntry(Ref<RectTransform> child) {
    // The routine holds its own reference to the child, so emptying the queue does not lose the
    // target.
    m_queuedScrollChild.Reset();
    co_await WaitForEntries();
    co_await ScrollAfterDelay(child);
}

Routine ScrollRectScroller::ScrollAfterDelay(Ref<RectTransform> child) {
    if (m_scrollDelay > 0) co_await Seconds(m_scrollDelay);
    if (child) DoScroll(*child);
}

void ScrollRectScroller::DoScroll(const RectTransform& target) {
    StopScroll();
    // Pending layout changes must be applied before sizes and positions are read below, or the
    // target would be worked out from old ones.
    LayoutRebuilder::RebuildMarked();
    if (m_useSimpleMethod) return SlideContentTo(target);
    float totalScrollHeight = 0;
    if (IsViewPortBiggerThanContent(totalScrollHeight)) return;

    const float offset = PositionWithin(target.Owner(), m_contentRoot->Owner()).y;
    // Measures from the content's top to the entry's middle, whatever the entry's pivot, for
    // content whose origin is at its top.
    const float topToMiddle = std::abs(offset) - (0.5F - target.Pivot().y) * target.Size().y;
    // Position 1 is the top and 0 the bottom. With content 1000 high, a view of 400 and an entry
    // middle at 500, this is 1 - (500 - 200) / 600 = 0.5. An entry middle at 100 gives more than 1
    // and is clamped to the top.
    StartTween(Clamp01(1 - (topToMiddle - m_scrollRect->Viewport().Size().y / 2) / totalScrollHeight));
}

void ScrollRectScroller::SlideContentTo(const RectTransform& target) {
    // The content moves opposite to the entry's offset: an entry at y -300 sends it to y 300.
    const Vec3 to = -PositionWithin(target.Owner(), m_contentRoot->Owner());
    m_isAutoScrolling = true;
    m_scrollDuration = m_scrollSpeed;
    m_scrollTween =
        Tweens::Vector(*this, Vec3(m_contentRoot->AnchoredPosition(), 0), to, m_scrollDuration, [this](Vec3 position) {
            m_contentRoot->SetAnchoredPosition(position);
        }).SetEase(m_tweenEase);
}

void ScrollRectScroller::StartTween(float position) {
    const float present = m_scrollRect->VerticalNormalizedPosition();
    m_isAutoScrolling = true;
    // A constant speed means that the duration follows the distance: from 1 to 0.5 at speed 2
    // takes 0.25 seconds. A speed of zero or less gives no duration instead of a division by zero.
    m_scrollDuration = m_scrollSpeed > 0 ? std::abs(position - present) / m_scrollSpeed : 0;
    m_scrollTween = Tweens::Float(*this, present, position, m_scrollDuration,
                                  [this](float value) { m_scrollRect->SetVerticalNormalizedPosition(value); })
                        .SetEase(m_tweenEase)
                        .OnComplete([this] { m_isAutoScrolling = false; });
}

}  // namespace orvex
