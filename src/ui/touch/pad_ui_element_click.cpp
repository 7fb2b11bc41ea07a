/*
 * Turns a finger's way in and out into a click. TouchUI records the entry direction, tints the
 * images and notes the time; ReleaseUI clicks only if the finger leaves in time, in an allowed
 * direction and roughly opposite to the way in. Until then a drag of the surrounding list or a
 * press held too long cancels the attempt. The controls share s_firstTouchedClickElement, which
 * lets those with m_oneClickPerTouch give way to the one touched first.
 */
#include "ui/touch/pad_ui_element_click.h"

#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/image.h"
#include "player/hands/i_hand.h"
#include "ui/pad/panels/pad_ui_controller.h"
#include "ui/pad/panels/pad_ui_panel.h"
#include "ui/touch/pad_drag_widgets.h"

namespace orvex {

namespace {

constexpr float kPanelSettleTime = 0.5F;  // Seconds.

Vec3 FingerDirection(const IHand& hand) { return Normalized(hand.UIToucher()->m_velocityHistory.Average()); }

// A panel that slides out under the finger must not be pressed by that.
bool HasPanelJustOpened() {
    const Ref<PadUIController> screen = PadUIController::Instance;
    return screen && screen->m_activePanel && screen->m_activePanel->TimeOpen < kPanelSettleTime;
}

}  // namespace

DESCRIBE_TYPE(PadUIElementClick::ClickEffect) {
    FIELD(m_image).Required();
    FIELD(m_pressedColor);
    FIELD(m_setResetColorOnFirstTouch);
}

DESCRIBE_TYPE(PadUIElementClick) {
    FIELD(m_clickDirectionAllowed);
    FIELD(m_oneClickPerTouch);
    FIELD(m_clickMaxTime);
    FIELD(m_directionSensitivity);
    FIELD(m_exitDirectionSensitivity);
    FIELD(m_padUIScrollRect);
    FIELD(m_parentAllowedMovement);
    FIELD(m_clickEffects);
}

void PadUIElementClick::OnCreate() {
    for (ClickEffect& effect : m_clickEffects) effect.OriginalColor = effect.ResetColor = effect.m_image->GetColor();
    m_interactOnTouch = false;
    PadUIElement::OnCreate();
}

// A collider that is switched off reports no exit.
void PadUIElementClick::OnDisable() {
    if (m_doneFirstTouch) Cancel();
    // Must follow Cancel, which sets m_clickCanceled. Left set, that flag would void the release
    // of the next touch.
    m_doneFirstTouch = m_clickCanceled = false;
}

void PadUIElementClick::SetResetColor(Color color) {
    for (ClickEffect& effect : m_clickEffects) effect.ResetColor = color;
}

void PadUIElementClick::SetResetColorToOriginalColor() {
    for (ClickEffect& effect : m_clickEffects) effect.ResetColor = effect.OriginalColor;
}

bool PadUIElementClick::IsDirectionValid(Vec3 direction) const {
    using enum ClickDirectionAllowed;
    const Vec3 local = Owner().InverseTransformDirection(direction);
    const std::pair<ClickDirectionAllowed, float> ways[] = {{Forward, local.z}, {Backward, -local.z}, {Right, local.x},
                                                            {Left, -local.x},   {Up, local.y},        {Down, -local.y}};
    // For a unit vector each component is the cosine of the angle to that axis, so 0.55 lets a
    // finger stray by about 56 degrees. The local direction (0, 0.6, 0.8) passes both as Up and as
    // Forward. With no flag set, no direction is valid.
    return std::ranges::any_of(ways, [&](const auto& way) {
        return HasAny(m_clickDirectionAllowed, way.first) && way.second > m_directionSensitivity;
    });
}

void PadUIElementClick::TouchUI(IHand& handTouched, bool /*forceInteracted*/) {
    // StayInUI can lead back here while the finger is inside. m_doneFirstTouch then protects the
    // entry direction and the time of the first touch.
    if (!FindPad() || !PassesPanelCheck() || HasPanelJustOpened() || m_doneFirstTouch) return;
    if (m_oneClickPerTouch && s_firstTouchedClickElement && !HoldsFirstTouchedSlot()) return;

    m_enterDirection = FingerDirection(handTouched);
    m_validEnterDirection = IsDirectionValid(m_enterDirection);
    for (ClickEffect& effect : m_clickEffects) {
        // Read before the next line tints the image, or the reset would bring back the pressed
        // color.
        if (effect.m_setResetColorOnFirstTouch) effect.ResetColor = effect.m_image->GetColor();
        if (m_validEnterDirection) effect.m_image->SetColor(effect.m_pressedColor);
    }
    if (m_validEnterDirection && m_padUIScrollRect) {
        m_padUIScrollRect->m_moveAttempt.Subscribe(this, &PadUIElementClick::OnScrollMoved);
    }

    m_touchTime = Time::PreciseNow();
    m_doneFirstTouch = true;
    // An invalid entry takes the slot too, as does a control without m_oneClickPerTouch, so either
    // can hold back the others.
    if (!s_firstTouchedClickElement) s_firstTouchedClickElement = this;
    m_firstTouchElementReleaseTimer = 0;
    m_isThisFirstTouchedElement = HoldsFirstTouchedSlot();
}

void PadUIElementClick::OnFrame() {
    if (!m_isThisFirstTouchedElement) return;
    m_firstTouchElementReleaseTimer += Time::Delta();
    if (m_firstTouchElementReleaseTimer <= m_clickMaxTime) return;
    // The slot may have passed to another control by now. This call checks the holder first and
    // leaves it alone in that case.
    FreeFirstTouchedSlot();
    m_isThisFirstTouchedElement = false;
}

void PadUIElementClick::StayInUI(IHand& handIn) {
    if (!FindPad() || m_clickCanceled) return;
    IsPressOverdue() ? Cancel() : PadUIElement::StayInUI(handIn);
}

void PadUIElementClick::OnScrollMoved(Vec2 movement) {
    // Only movement along the list's own axis counts, in either direction. With an allowance of 5,
    // a reported move of -5 is tolerated and one of -5.1 cancels; with the default of 0 every move
    // along it cancels.
    const float moved = m_padUIScrollRect->m_scrollRect->IsVertical() ? movement.y : movement.x;
    if (std::abs(moved) > m_parentAllowedMovement) Cancel();
}

void PadUIElementClick::Cancel() {
    EndPressedLook();
    FreeFirstTouchedSlot();
    // m_doneFirstTouch is left as it is, so a canceled press cannot start again before ReleaseUI
    // or OnDisable clears both flags.
    m_clickCanceled = true;
}

void PadUIElementClick::EndPressedLook() {
    if (m_padUIScrollRect) m_padUIScrollRect->m_moveAttempt.UnsubscribeAll(this);
    for (const ClickEffect& effect : m_clickEffects) {
        if (effect.m_image) effect.m_image->SetColor(effect.ResetColor);
    }
}

void PadUIElementClick::FreeFirstTouchedSlot() {
    if (HoldsFirstTouchedSlot()) s_firstTouchedClickElement = nullptr;
}

void PadUIElementClick::ReleaseUI(IHand& handReleased) {
    if (!FindPad()) return;
    EndPressedLook();
    // Both flags are read and cleared ahead of the early return, so the next touch starts afresh
    // whatever became of this one.
    const bool wasPressed = std::exchange(m_doneFirstTouch, false) && m_validEnterDirection;
    const bool wasCanceled = std::exchange(m_clickCanceled, false);
    const bool hadTurn = !m_oneClickPerTouch || HoldsFirstTouchedSlot();
    if (!PassesPanelCheck() || !wasPressed || IsPressOverdue() || wasCanceled || !hadTurn) {
        return FreeFirstTouchedSlot();
    }

    const Vec3 exit = FingerDirection(handReleased);
    // The minus sign makes a finger that comes straight back score 1: in along (0, 0, 1) and out
    // along (0, 0, -1). Leaving sideways scores 0 and fails the default of 0.55.
    if (IsDirectionValid(exit) && -glm::dot(exit, m_enterDirection) > m_exitDirectionSensitivity) {
        InteractWithUI(&handReleased, false);
    }
    s_firstTouchedClickElement = nullptr;
    m_isThisFirstTouchedElement = false;
    ClearTouch();
}

}  // namespace orvex
