/*
 * Builds the pad's mission list once the missions are ready, then tracks which mission is on
 * display and scrolls to entries on request. Setup is a timed routine that switches to the mission
 * panel, creates and folds the groups, and goes back to the main panel. Afterwards a selected
 * entry comes to DisplayMission, which takes the highlight off the previous entry and hands the
 * mission to the detail panel; the entry then highlights itself.
 */
#include "ui/pad/missions/mission_display_manager.h"

#include "engine/localisation/format.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "ui/kit/scroll_rect_scroller.h"
#include "ui/pad/device/pad_storage_controller.h"
#include "ui/pad/missions/mission_display_panel.h"
#include "ui/pad/missions/mission_list_entries.h"
#include "ui/pad/panels/pad_ui_controller.h"
#include "ui/touch/pad_drag_widgets.h"
#include "ui/touch/pad_ui_element_click.h"
#include "ui/touch/ui_scroll_rect_collider_enabler.h"
#include "world/areas/area_manager.h"

namespace orvex {

namespace {

// CompleteSetup waits six of these in all, 0.3 seconds: two at the start and one after each of the
// four later stages.
constexpr float kSetupStep = 0.05F;  // Seconds.

}  // namespace

DESCRIBE_TYPE(MissionDisplayManager) {
    FIELD(m_padUIController).Required();
    FIELD(m_missionGroupTemplate).Required();
    FIELD(m_missionGroupParent).Required();
    FIELD(m_missionScroller).Required();
    FIELD(m_displayPanel).Required();
    FIELD(m_missionProgressBar).Required();
    FIELD(m_missionProgressText).Required();
}

Ref<PadUIScrollRect> MissionDisplayManager::PadUIScrollRect() const {
    // The method hides the type of the same name, hence the namespace. Inactive parents are
    // searched too, so a hidden list is still found.
    return m_missionScroller->GetComponentInParent<orvex::PadUIScrollRect>(Inactive::Include);
}

Ref<ToggleGroup> MissionDisplayManager::ToggleGroup() const {
    return m_missionGroupParent->GetComponent<engine::ToggleGroup>();
}

void MissionDisplayManager::OnCreate() {
    if (MissionManager::IsReady()) {
        SetupUI();
    } else {
        MissionManager::OnMissionsInitialized->Subscribe(this, &MissionDisplayManager::SetupUI);
    }
}

void MissionDisplayManager::OnDestroy() {
    for (const Ref<MissionGroupUI>& group : m_missionGroups) {
        if (group) group->Uninitialize();
    }
}

void MissionDisplayManager::SetupUI() {
    // Ends the wait for the missions, so a repeated event cannot build the list twice. There is
    // nothing to drop when OnCreate came here directly.
    MissionManager::OnMissionsInitialized->UnsubscribeAll(this);
    Mission::OnMissionCompleted->Subscribe(this, &MissionDisplayManager::UpdateOverallProgress);
    UpdateOverallProgress();
    StartRoutine(CompleteSetup());
}

Routine MissionDisplayManager::CompleteSetup() {
    const Ref<PadStorageController> storage = m_padUIController->m_padStorageController;
    // Opening it again, while the slot's own start-up has it out, would make the hand drop it.
    if (storage && storage->HasItems(nullptr)) storage->OpenPad();
    co_await Seconds(2 * kSetupStep);

    m_padUIController->SwitchPanel(PadPanelType::Mission);
    co_await Seconds(kSetupStep);

    CreateGroups();
    co_await Seconds(kSetupStep);

    for (const Ref<MissionGroupUI>& group : m_missionGroups) {
        // MissionGroupUI::Select(false) displays its group if the content is still active, so
        // hiding the content first lets the list fold without selecting anything.
        group->MissionGroupContent().SetActive(false);
        Toggle& toggle = *group->m_toggle;
        // A toggle that is already off has no change to report, so its listeners are called by
        // hand with the same value.
        toggle.IsOn() ? toggle.SetIsOn(false) : toggle.OnValueChanged().Raise(false);
    }
    m_missionScroller->ScrollToChild(0);
    co_await Seconds(kSetupStep);

    m_padUIController->SwitchPanel(PadPanelType::Main);
    if (storage) PadStorageController::InvokePadClosed();
    co_await Seconds(kSetupStep);

    if (storage) storage->ClosePad(false);
}

void MissionDisplayManager::CreateGroups() {
    for (const MissionManager::GroupMissionInfo& info : MissionManager::Instance->m_groupMissionsInfo) {
        MissionGroupUI& group = Instantiate(*m_missionGroupTemplate, &m_missionGroupParent->Owner());
        group.Initialize(info, *this);
        m_missionGroups.emplace_back(group);
    }
}

void MissionDisplayManager::AddToList(Object& entry) const {
    // The entry must carry both components, as neither lookup is checked.
    entry.GetComponent<PadUIElementClick>()->m_padUIScrollRect = PadUIScrollRect();
    entry.GetComponent<UIScrollRectColliderEnabler>()->m_scrollRect = PadUIScrollRect()->m_scrollRect;
}

void MissionDisplayManager::UpdateOverallProgress() {
    const MissionManager& missions = *MissionManager::Instance;
    // With 3 of 12 missions completed this gives 0.25, shown as 25 percent. The lower bound of 1
    // keeps an empty mission list from dividing by zero.
    const float done = static_cast<float>(missions.CompletedMissionCount()) /
                       static_cast<float>(std::max(missions.TotalMissionCount(), 1));
    m_missionProgressBar->SetFillAmount(done);
    m_missionProgressText->SetText(Format("{0:P0}", done));
}

void MissionDisplayManager::DisplayMission(const Ref<Sprite>& background, Mission& mission, bool isGroupMission) {
    // Has to come before the assignment, since the old entry is found through
    // m_currentDisplayedMission.
    DeselectCurrentMission();
    m_currentDisplayedMission = mission;
    m_displayPanel->DisplayMission(background, mission, isGroupMission);
}

void MissionDisplayManager::DeselectCurrentMission() {
    for (const Ref<MissionGroupUI>& group : m_missionGroups) {
        // The displayed mission is either a group's own or one that a group tracks, so both are
        // compared. Just the highlight goes: the panel and m_currentDisplayedMission stay as they
        // are.
        if (m_currentDisplayedMission == &group->Group()) return group->Deselect();
        for (const Ref<MissionButton>& button : group->MissionButtons()) {
            if (button->Mission() == m_currentDisplayedMission) return button->Deselect();
        }
    }
}

void MissionDisplayManager::Scroll(bool notificationON) {
    notificationON ? ScrollToFirstCompletedNotCollectedMission() : ScrollToCurrentAreaGroup();
}

void MissionDisplayManager::ScrollTo(const Component& entry) {
    m_missionScroller->ScrollToChild(RectTransform::Of(entry.Owner()));
}

void MissionDisplayManager::ScrollToFirstCompletedNotCollectedMission() {
    for (const Ref<MissionGroupUI>& group : m_missionGroups) {
        // The notification is never about a locked group's missions, and that group cannot be unfolded.
        const Ref<MissionButton> button = group->Group().IsActive() ? group->FirstClaimableButton() : nullptr;
        if (button) {
            // The group is unfolded before scrolling, since the buttons of a folded one are
            // inactive. The button is selected last because MissionGroupUI::Select(true) puts the
            // group itself on display.
            group->m_toggle->SetIsOn(true);
            ScrollTo(*button);
            if (button->Mission() != m_currentDisplayedMission) button->Select();
            return;
        }
        // An active group with a claimable button has returned above, so the second test matters
        // for a locked group, which is passed over while it has such a button.
        if (group->Group().IsCompleteNotCollected() && !group->FirstClaimableButton()) {
            ScrollTo(*group);
            if (m_currentDisplayedMission != &group->Group()) group->Select(true);
            return;
        }
    }
}

void MissionDisplayManager::ScrollToCurrentAreaGroup() {
    if (!AreaManager::Instance) return;
    for (const Ref<MissionGroupUI>& group : m_missionGroups) {
        if (group->GroupMissionInfo().m_activateOnArea != AreaManager::Instance->CurrentArea()) continue;
        group->m_toggle->SetIsOn(true);
        if (!group->MissionButtons().empty()) ScrollTo(*group->MissionButtons().front());
        return;
    }
}

}  // namespace orvex
