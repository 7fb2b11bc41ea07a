/*
 * Switches the canvas, mask and touch colliders of a pad screen together. Each frame the flag is
 * compared with the state last applied, and a difference applies the flag again. A panel hides its
 * screens through the same method.
 */
#include "tutorial/pad/tutorial_pad_screens.h"

#include "engine/physics/colliders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/rect_mask_2d.h"

namespace orvex {

DESCRIBE_TYPE(TutorialPadUIScreen) {
    FIELD(m_screenCanvas).Required();
    FIELD(m_screenMask);
    FIELD(m_screenUIColliders);
    FIELD(m_onScreenSetActive);
    FIELD(m_screenActive);
    OPERATION(SetUIScreenActive);
    OPERATION(GrabAllScreenColliders);
}

void TutorialPadUIScreen::OnFrame() {
    if (m_screenActive != m_prevScreenActive) SetUIScreenActive(m_screenActive);
    // Repeated even without a change, so a collider switched from elsewhere is put back.
    SetCollidersEnabled(m_screenActive);
}

void TutorialPadUIScreen::SetUIScreenActive(bool isActive) {
    m_screenCanvas->SetEnabled(isActive);
    if (m_screenMask) m_screenMask->SetEnabled(isActive);
    SetCollidersEnabled(isActive);
    if (isActive) m_onScreenSetActive.Raise();
    // Holds what was applied, not the flag. If the flag is true and a caller passes false, the
    // next OnFrame sees the difference, shows the screen and raises the event again.
    m_prevScreenActive = isActive;
}

void TutorialPadUIScreen::SetCollidersEnabled(bool enabled) const {
    for (const Ref<BoxCollider>& collider : m_screenUIColliders) collider->SetEnabled(enabled);
}

void TutorialPadUIScreen::GrabAllScreenColliders() {
    // Replaces the whole list, including entries added by hand.
    m_screenUIColliders = m_screenCanvas->GetComponentsInChildren<BoxCollider>(Inactive::Include);
}

DESCRIBE_TYPE(TutorialPadPanel) {
    FIELD(m_hideScreensOnStart);
    FIELD(m_screens);
    OPERATION(SetTutorialPanelsVisible);
}

void TutorialPadPanel::SetTutorialPanelsVisible(bool isVisible) {
    if (isVisible) return;
    for (const Ref<TutorialPadUIScreen>& screen : m_screens) screen->SetUIScreenActive(false);
}

}  // namespace orvex
