/*
 * Shows or hides one page of the pad in answer to `PadUIController::OnPanelSwitched`. Every panel
 * hears each switch and compares the type with its own. A panel shown in place just toggles its
 * canvas, while one in a drawer is animated and stays tied to its `PadPullout` until that has
 * finished closing. `m_isOpen` holds the outcome of the last switch, and the opening, closing and
 * reset steps all depend on its value at the moment they run.
 */
#include "ui/pad/panels/pad_ui_panel.h"

#include "analytics/analytics_service.h"
#include "analytics/events/ui_events.h"
#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout_group.h"
#include "ui/pad/device/pad_storage_controller.h"
#include "ui/pad/panels/pad_pullout.h"
#include "ui/pad/panels/pad_ui_controller.h"

namespace orvex {

namespace {

constexpr Vec2 kContentAnchoredPosition{-2.27F, 0};

void SetDepth(Object& object, float z) { object.SetLocalPosition({Vec2(object.LocalPosition()), z}); }

}  // namespace

DESCRIBE_TYPE(PadUIPanel) {
    FIELD(m_animator);
    FIELD(m_padDisplayHolder).Required();
    FIELD(m_padUIController);
    FIELD(m_panelType);
    FIELD(m_notification);
    FIELD(m_openButton);
    FIELD(m_enableDisableLayoutBasedOnOpen);
    FIELD(m_onOpened);
    FIELD(m_onClosed);
    FIELD(m_onPadClosed);
    FIELD(m_onPadOpened);
    OPERATION(SwitchToThisPanel);
    OPERATION(ToggleThisPanel);
    OPERATION(UpdateLayouts);
    OPERATION(EnableLayouts);
    OPERATION(DisableLayouts);
}

void PadUIPanel::OnCreate() {
    // Not in `Initialize`: the mission list may open its panel before that.
    m_initialPanelDepth = Owner().LocalPosition().z;
    // These depths are the base that `SetDepthOffset` counts from, so they must be read before any
    // switch can move the panel or its button.
    if (m_openButton) m_initialButtonDepth = m_openButton->Owner().LocalPosition().z;

    PadUIController::OnPanelSwitched->Subscribe(this, &PadUIPanel::OnPadPanelSwitched);
    PadUIController::OnNotificationUpdated->Subscribe(this, &PadUIPanel::OnNotificationUpdated);
    PadStorageController::OnPadOpened->Subscribe(this, &PadUIPanel::OnPadOpened);
    PadStorageController::OnPadClosed->Subscribe(this, &PadUIPanel::OnPadClosed);
}

void PadUIPanel::Initialize(PadUIController& controller) {
    // A controller set as a field wins over the one passed in.
    if (!m_padUIController) m_padUIController = controller;
    if (m_openButton) m_openButton->OnClick().Subscribe(this, &PadUIPanel::ToggleThisPanel);
    // Until the first switch, a panel shown in place has its canvas on and a drawer panel has it
    // off.
    m_padDisplayHolder->SetEnabled(!OpensInDrawer(m_panelType));
}

void PadUIPanel::OnFrame() {
    if (m_isOpen) TimeOpen += Time::Delta();
}

void PadUIPanel::OnDestroy() {
    // A canvas without a parent does not go when the panel's object is destroyed, so it is
    // destroyed here.
    if (m_padDisplayHolder && !m_padDisplayHolder->Owner().Parent()) Destroy(m_padDisplayHolder->Owner());
}

void PadUIPanel::SwitchToThisPanel() { m_padUIController->SwitchPanel(m_panelType); }

void PadUIPanel::ToggleThisPanel() {
    m_padUIController->SwitchPanel(m_padUIController->m_activePanel == this ? PadPanelType::Main : m_panelType);
}

void PadUIPanel::OnPadPanelSwitched(PadPanelType panelType, PadPullout& pullout) {
    const bool shown = panelType == m_panelType;
    if (!OpensInDrawer(m_panelType)) {
        ShowInPlace(shown);
    } else if (shown) {
        OpenInDrawer(pullout);
    } else if (m_isOpen) {
        LeaveDrawer(panelType);
    }
    // Cleared after `LeaveDrawer`, which reports the time.
    TimeOpen = 0;
    // Set last, because the calls above compare the new state with the old one.
    m_isOpen = shown;
}

void PadUIPanel::ShowInPlace(bool shown) {
    m_padDisplayHolder->SetEnabled(shown);
    // Switching to the panel already on show turns its canvas on again but raises nothing.
    if (shown == m_isOpen) return;
    UpdateLayouts(shown);
    (shown ? m_onOpened : m_onClosed).Raise();
}

void PadUIPanel::OpenInDrawer(PadPullout& pullout) {
    // The drawer of an earlier opening may still be closing. Its subscription is dropped and that
    // closing is completed at once, so `m_onClosed` comes before the new `m_onOpened`. If the
    // panel is still open, `ResetPositions` does nothing.
    if (m_currentPullout) {
        m_currentPullout->OnPadFinishedClosing.UnsubscribeAll(this);
        ResetPositions();
    }

    Object& content = m_padDisplayHolder->Owner();
    if (content.Parent() != &Owner()) content.SetParent(&Owner(), Keep::LocalPose);
    m_padDisplayHolder->Rectangle().SetAnchoredPosition(kContentAnchoredPosition);
    content.SetLocalRotation({1, 0, 0, 0});
    content.SetLocalScale(kOne);
    SetDepth(content, 0);
    m_animator->SetEnabled(true);
    // Rebound before the trigger is set, so that Open does not start from a closing left halfway.
    m_animator->Rebind();
    m_padDisplayHolder->SetEnabled(true);
    m_animator->SetTrigger(AnimatorStringIds::Open);

    SetDepthOffset(pullout.m_uiOffset);
    m_currentPullout = pullout;
    // The closing ends here: `LeaveDrawer` only starts the animation, and the canvas stays on
    // until the drawer reports that it has closed.
    pullout.OnPadFinishedClosing.Subscribe(this, &PadUIPanel::ResetPositions);
    UpdateLayouts(true);
    m_onOpened.Raise();
}

void PadUIPanel::LeaveDrawer(PadPanelType toType) {
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::PadPanelClosed{
        .panelType = m_panelType, .toPanelType = toType, .timeSpentOnScreen = TimeOpen});
    UpdateLayouts(false);
    // An Open trigger not yet used up could otherwise fire after the Close.
    m_animator->ResetTrigger(AnimatorStringIds::Open);
    m_animator->SetTrigger(AnimatorStringIds::Close);
}

void PadUIPanel::ResetPositions() {
    // The drawer can finish closing while this panel is still the chosen one, which then keeps its
    // place and its pullout.
    if (m_isOpen) return;
    m_onClosed.Raise();
    m_padDisplayHolder->SetEnabled(false);
    SetDepthOffset(0);
    if (const Ref<PadPullout> pullout = std::exchange(m_currentPullout, nullptr)) {
        pullout->OnPadFinishedClosing.UnsubscribeAll(this);
    }
}

// The panel comes forward, and its button sinks in.
void PadUIPanel::SetDepthOffset(float offset) {
    // Both count from the initial depths, so repeated calls do not add up. With an offset of 5, a
    // panel that began at 0 goes to -5 and its button from 0 to 5.
    SetDepth(Owner(), m_initialPanelDepth - offset);
    if (m_openButton) SetDepth(m_openButton->Owner(), m_initialButtonDepth + offset);
}

void PadUIPanel::OnPadOpened() {
    // A close that released nothing has hidden it, with no switch to show it again.
    if (m_isOpen && !OpensInDrawer(m_panelType)) m_padDisplayHolder->SetEnabled(true);
    m_onPadOpened.Raise();
    if (m_animator) m_animator->SetTrigger(AnimatorStringIds::CloseImmediate);
}

void PadUIPanel::OnPadClosed() {
    // `m_isOpen` is left alone, so that `OnPadOpened` knows which panel to show again.
    m_padDisplayHolder->SetEnabled(false);
    m_onPadClosed.Raise();
}

void PadUIPanel::OnNotificationUpdated(PadPanelType type, bool pending) {
    if (type == m_panelType && m_notification) m_notification->SetEnabled(pending);
}

void PadUIPanel::UpdateLayouts(bool isOpen) {
    if (m_enableDisableLayoutBasedOnOpen) isOpen ? EnableLayouts() : DisableLayouts();
}

void PadUIPanel::EnableLayouts() {
    // Does nothing unless `DisableLayouts` ran before it.
    if (!std::exchange(m_disabledLayout, false)) return;
    for (const auto& [group, wasEnabled] : m_layoutInfos) {
        // Groups that were off stay off, and those destroyed or moved out of the panel since are
        // skipped.
        if (wasEnabled && group && group->Owner().IsWithin(Owner())) group->SetEnabled(true);
    }
}

void PadUIPanel::DisableLayouts() {
    // A second pass would record every group as disabled and lose the states to restore.
    if (std::exchange(m_disabledLayout, true)) return;
    m_layoutInfos.clear();
    for (const Ref<LayoutGroup>& group : GetComponentsInChildren<LayoutGroup>(Inactive::Include)) {
        m_layoutInfos.push_back({group, group->IsEnabled()});
        group->SetEnabled(false);
    }
}

}  // namespace orvex
