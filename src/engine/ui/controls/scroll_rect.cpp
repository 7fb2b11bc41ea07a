/*
 * Scrolls by moving the content's anchored position; the distance scrolled is measured from the
 * rectangles whenever it is needed, so no stored position can fall out of step. Drag, wheel,
 * coasting and the setters all end in ScrollTo, which clamps and leaves switched-off axes alone.
 * OnLateFrame brings the layout up to date, carries a fling on, reports a change and places the
 * thumb, in that order, since each step measures what the ones before it left.
 */
#include "engine/ui/controls/scroll_rect.h"

#include <algorithm>

#include "engine/ui/layout/layout_rebuilder.h"

namespace engine {
namespace {

/// Between a movement of the content and a change of the distance scrolled.
constexpr Vec2 kScrolledSense{-1, 1};
/// Below this many units, a difference is rounding.
constexpr float kNegligible = 0.01F;
// In units per second. A decaying speed would never quite reach 0, so a fling is stopped below
// this.
constexpr float kSlowestCoast = 1;
constexpr float kVelocitySmoothing = 10;
constexpr float kShortestThumb = 0.12F;

}  // namespace

DESCRIBE_TYPE(ScrollRect) {
    FIELD(m_content).Required();
    FIELD(m_viewport);
    FIELD(m_thumb);
    FIELD(m_horizontal);
    FIELD(m_vertical);
    FIELD(m_decelerationRate);
    FIELD(m_scrollSensitivity);
    FIELD(m_onValueChanged);
    OPERATION(SetVerticalNormalizedPosition);
    OPERATION(SetHorizontalNormalizedPosition);
}

// Applies the scale and then the position of each object from the content up to, but not
// including, the viewport. The content must lie below the viewport, and rotation does not enter.
Rect ScrollRect::ContentRect() const {
    // By way of local poses: world ones are too coarse for a canvas that is parked far away or scaled to nothing.
    Vec2 min = Content().LocalRect().Min();
    Vec2 max = Content().LocalRect().Max();
    for (const Object* object = &Content().Owner(); object && object != &Viewport().Owner();
         object = object->Parent()) {
        min = min * Vec2(object->LocalScale()) + Vec2(object->LocalPosition());
        max = max * Vec2(object->LocalScale()) + Vec2(object->LocalPosition());
    }
    return Rect::FromMinMax(min, max);
}

Vec2 ScrollRect::Overflow() const { return glm::max(ContentRect().Size() - Viewport().Size(), Vec2()); }

// Content whose left edge is 30 left of the view's and whose top is 50 above it gives {30, 50}.
Vec2 ScrollRect::Scrolled() const {
    const Rect content = ContentRect();
    const Rect view = Viewport().LocalRect();
    return {view.x - content.x, content.Max().y - view.Max().y};
}

Vec2 ScrollRect::NormalizedPosition() const {
    const Vec2 overflow = Overflow();
    const Vec2 scrolled = Scrolled();
    const auto fraction = [&](Axis axis) {
        return overflow[axis] > kNegligible ? Clamp01(scrolled[axis] / overflow[axis]) : 0;
    };
    // Flipped because position 1 is the top: 50 scrolled of an overflow of 200 gives 0.75. An axis
    // without overflow reads as 0 across and 1 upwards, the top left.
    return {fraction(kHorizontal), 1 - fraction(kVertical)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    // The silent setter updates m_reportedContent through TakeChanged, so comparing it shows
    // whether anything has changed since the last report.
    const Rect before = m_reportedContent;
    SetNormalizedPositionWithoutNotify(position);
    if (m_reportedContent != before) m_onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::SetNormalizedPositionWithoutNotify(Vec2 position) {
    LayoutRebuilder::RebuildMarked();
    StopMovement();
    ScrollTo(Vec2(position.x, 1 - position.y) * Overflow());
    // Recording the rectangle here keeps the next OnLateFrame from raising the event for this
    // move.
    TakeChanged();
}

void ScrollRect::ScrollTo(Vec2 scrolled) {
    // The clamp sends content that fits back to 0; the flags then cancel the change on an axis
    // that is switched off.
    const Vec2 change = (glm::clamp(scrolled, Vec2(), Overflow()) - Scrolled()) * Vec2(m_horizontal, m_vertical);
    if (Length(change) > kNegligible)
        Content().SetAnchoredPosition(Content().AnchoredPosition() + change * kScrolledSense);
}

void ScrollRect::MoveContent(Vec2 offset) { ScrollTo(Scrolled() + offset * kScrolledSense); }

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    const auto point = event.PositionIn(Viewport());
    if (point && event.button == PointerButton::Left) m_grabbedPoint = *point - ContentRect().Min();
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const auto point = event.PositionIn(Viewport());
    if (!point || !m_grabbedPoint || event.button != PointerButton::Left) return;
    const Vec2 before = ContentRect().Min();
    // Works from where the content was grabbed, not from pointer steps, so errors do not add up
    // from event to event.
    MoveContent(*point - *m_grabbedPoint - before);
    // Counts what the content really moved after clamping, so pushing against an edge builds up no
    // speed.
    m_draggedThisFrame += ContentRect().Min() - before;
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
    if (event.button == PointerButton::Left) m_grabbedPoint.reset();
}

void ScrollRect::OnScroll(PointerEventData& event) {
    Vec2 delta = event.scrollDelta;
    // Sideways-only views turn a mainly vertical wheel: a y of -1 becomes an x of 1, which moves
    // the content left by 10 at the default sensitivity.
    if (!m_vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = -delta.y;
    StopMovement();
    MoveContent(-delta * m_scrollSensitivity);
}

void ScrollRect::OnDisable() {
    m_grabbedPoint.reset();
    StopMovement();
}

void ScrollRect::OnLateFrame() {
    LayoutRebuilder::RebuildMarked();
    Coast(Time::UnscaledDelta());
    if (TakeChanged()) m_onValueChanged.Raise(NormalizedPosition());
    PlaceThumb();
}

void ScrollRect::Coast(float deltaTime) {
    const Vec2 dragged = std::exchange(m_draggedThisFrame, {});
    if (m_grabbedPoint) {
        if (deltaTime > 0) m_velocity = Lerp(m_velocity, dragged / deltaTime, deltaTime * kVelocitySmoothing);
        // Moves by nothing, but clamps again in case the content or the viewport has changed size.
        return MoveContent({});
    }
    // The power makes the decay independent of the frame rate: at a rate of 0.05, half a second
    // leaves about 22% of the speed.
    m_velocity *= std::pow(m_decelerationRate, deltaTime);
    if (Length(m_velocity) < kSlowestCoast) StopMovement();
    MoveContent(m_velocity * deltaTime);
}

bool ScrollRect::TakeChanged() {
    const Rect content = ContentRect();
    return std::exchange(m_reportedContent, content) != content;
}

void ScrollRect::PlaceThumb() {
    if (!m_thumb) return;
    const float overflow = Overflow().y;
    m_thumb->Owner().SetActive(overflow > kNegligible);
    if (overflow <= kNegligible) return;
    // Content 400 high in a view of 100 overflows by 300, so the thumb takes 1 - 300/400 = 0.25 of
    // its parent. Its bottom travels over the other 0.75, which keeps it inside at both ends.
    const float share = std::max(1 - overflow / ContentRect().height, kShortestThumb);
    const float bottom = VerticalNormalizedPosition() * (1 - share);
    m_thumb->SetAnchors({{0, bottom}, {1, bottom + share}});
}

}  // namespace engine
