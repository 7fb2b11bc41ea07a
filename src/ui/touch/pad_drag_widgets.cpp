/*
 * Lets a finger drag lists and sliders on the pad. BeginDrag stores the hand and where its
 * fingertip is within the widget; each frame then works out the scroll or slider value from the
 * offset to that start, not from the frame before. EndDrag drops the hand, which stops the work
 * per frame.
 */
#include "ui/touch/pad_drag_widgets.h"

#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"
#include "player/hands/i_hand.h"
#include "ui/kit/scroll_rect_scroller.h"
#include "ui/pad/device/i_pad_controller.h"
#include "ui/pad/device/pad_input.h"

namespace orvex {

DESCRIBE_TYPE(PadDragWidget) {}

bool PadDragWidget::BeginDrag(IHand& hand, const Object& space) {
    if (!IsPokeReady(hand)) return false;
    PadWidget::TouchUI(hand, true);
    m_padController->Input().CompletedInteraction();
    m_activeHand = hand;
    // Kept in the widget's own space, so a pad that moves together with the finger is not taken
    // for a drag.
    m_initialPosition = space.InverseTransformPoint(hand.UIToucher()->Owner().Position());
    m_doingTouch = true;
    return true;
}

void PadDragWidget::EndDrag() {
    m_activeHand = nullptr;
    ClearTouch();
}

bool PadDragWidget::IsDragging() const {
    // A pad that is let go jumps away a frame before the finger's exit is reported.
    return m_activeHand && m_padController && m_padController->InteractionHand() == m_activeHand;
}

// Needs a hand, so it is called after IsDragging, and with the space given to BeginDrag. A finger
// that goes 5 to the right yields x = -5.
Vec2 PadDragWidget::Movement(const Object& space) const {
    return m_initialPosition - space.InverseTransformPoint(m_activeHand->UIToucher()->Owner().Position());
}

DESCRIBE_TYPE(PadUIScrollRect) {
    FIELD(m_scrollRect).Required();
    FIELD(m_scrollRectContent).Required();
    FIELD(m_scroller);
    FIELD(m_sensitivity);
    FIELD(m_deadZone);
}

void PadUIScrollRect::TouchUI(IHand& handTouched, bool /*forceInteracted*/) {
    if (!PassesPanelCheck()) {
        m_doneTouch = true;
    } else if (BeginDrag(handTouched, m_scrollRect->Owner())) {
        m_initialScroll = m_scrollRect->NormalizedPosition();
        if (m_scroller) m_scroller->StopScroll();
    }
}

void PadUIScrollRect::StayInUI(IHand& handIn) {
    if (IsPokeReady(handIn)) TouchUI(handIn, true);
}

void PadUIScrollRect::OnFrame() {
    if (!IsDragging()) return;
    const Vec2 movement = Movement(m_scrollRect->Owner());
    m_moveAttempt.Raise(movement * m_sensitivity);
    const float along = m_scrollRect->IsVertical() ? movement.y : movement.x;
    // Stays set until EndDrag. With a dead zone of 5, a move of 6 scrolls by the whole 6 times the
    // sensitivity, and coming back to 2 still scrolls.
    m_passedDeadZone |= std::abs(along) >= m_deadZone;
    if (m_passedDeadZone) ApplyScrollSpeed(along * m_sensitivity, false);
}

void PadUIScrollRect::ApplyScrollSpeed(float amount, bool additive) {
    if (!m_scrollRect->IsVertical() && !m_scrollRect->IsHorizontal()) return;
    const int axis = m_scrollRect->IsVertical() ? 1 : 0;
    const float length = m_scrollRectContent->Size()[axis];
    if (length <= 0) return;
    Vec2 position = m_scrollRect->NormalizedPosition();
    // When not additive it counts from the drag's first position, so repeated frames do not add
    // up: from 0.5, an amount of 20 on a length of 400 gives 0.55.
    position[axis] = (additive ? position : m_initialScroll)[axis] + amount / length;
    m_scrollRect->SetNormalizedPosition(position);
}

void PadUIScrollRect::EndDrag() {
    PadDragWidget::EndDrag();
    m_passedDeadZone = false;
}

DESCRIBE_TYPE(PadUISlider) { FIELD(m_rectTransform).Required(); }

void PadUISlider::OnStart() {
    PadDragWidget::OnStart();
    m_slider = GetComponent<Slider>();
}

void PadUISlider::TouchUI(IHand& handTouched, bool /*forceInteracted*/) {
    // The slider's value and the finger's position must be taken at the same moment. StayInUI also
    // lands here, and without a fresh poke neither changes.
    if (m_slider && BeginDrag(handTouched, Owner())) m_initialSliderValue = m_slider->NormalizedValue();
}

void PadUISlider::StayInUI(IHand& handIn) { TouchUI(handIn, false); }

void PadUISlider::OnFrame() {
    if (!IsDragging()) return;
    // Movement is negative to the right, hence the minus: with a width of 200, going 50 to the
    // right from 0.4 gives 0.65.
    m_slider->SetNormalizedValue(m_initialSliderValue - Movement(Owner()).x / m_rectTransform->Size().x);
}

}  // namespace orvex
