/*
 * Makes up the entries of the mission list: a folding header for each group and a button for each
 * mission that the group tracks. Initialize ties an entry to its mission's events, and
 * Uninitialize undoes those ties. A button redraws itself on such an event and then raises
 * OnVisualsUpdated, from which its group updates the notification. A selection goes through the
 * group to MissionDisplayManager, which clears the old highlight before the entry sets its own.
 */
#include "ui/pad/missions/mission_list_entries.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/animation/tween/tweens.h"
#include "engine/localisation/localisation.h"
#include "engine/text/localize.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "ui/pad/missions/mission_display_manager.h"
#include "ui/pad/panels/pad_ui_controller.h"
#include "ui/touch/pad_ui_element_click.h"

namespace orvex {

namespace {

constexpr float kFoldedArrowAngle = 90;
// A change of fill up to this size starts no tween and no sound. In a group of five, one collected
// mission moves the fill by 0.2.
constexpr float kSmallestAnimatedFill = 0.01F;

}  // namespace

DESCRIBE_TYPE(MissionListEntry) {
    FIELD(m_border).Required();
    FIELD(m_selectedColor);
    FIELD(m_unselectedColor);
}

void MissionListEntry::ShowSelected() {
    // The click component gets the colour as well as the border, so Deselect has to undo both.
    GetComponent<PadUIElementClick>()->SetResetColor(m_selectedColor);
    m_border->SetColor(m_selectedColor);
}

void MissionListEntry::Deselect() {
    GetComponent<PadUIElementClick>()->SetResetColorToOriginalColor();
    m_border->SetColor(m_unselectedColor);
}

DESCRIBE_TYPE(MissionButton) {
    FIELD(m_missionNameText).Required();
    FIELD(m_checkmark).Required();
    FIELD(m_completedNotCollectedNotification).Required();
    OPERATION(Select);
}

void MissionButton::Initialize(orvex::MissionGroupUI& missionGroupUI, orvex::Mission& mission,
                               const MissionDisplayManager& list) {
    Owner().SetName(mission.Name() + " UI");
    m_missionGroupUI = missionGroupUI;
    m_mission = mission;
    list.AddToList(Owner());
    UpdateLocalisation();
    UpdateVisuals();
    Localisation::OnLocalize->Subscribe(this, &MissionButton::UpdateLocalisation);
    // A chain raises both again for each of its steps.
    mission.OnComplete.Subscribe(this, &MissionButton::UpdateVisuals);
    mission.OnCollect.Subscribe(this, &MissionButton::UpdateVisuals);
}

void MissionButton::Uninitialize() {
    if (!m_mission) return;
    m_mission->OnComplete.UnsubscribeAll(this);
    m_mission->OnCollect.UnsubscribeAll(this);
}

void MissionButton::UpdateLocalisation() { m_missionNameText->SetText(m_mission->m_name.Text()); }

void MissionButton::UpdateVisuals() {
    m_checkmark->SetActive(m_mission->IsCollected());
    m_completedNotCollectedNotification->SetActive(m_mission->IsCompleteNotCollected());
    // The first raise, from Initialize, comes before the group subscribes, so
    // MissionGroupUI::Initialize updates the notification itself.
    OnVisualsUpdated.Raise();
}

void MissionButton::Select() {
    // Displaying comes first because it deselects the current entry, which may be this one. The
    // other way round, selecting the same button again would remove its highlight.
    m_missionGroupUI->DisplayTrackedMission(*m_mission);
    ShowSelected();
}

DESCRIBE_TYPE(MissionGroupUI) {
    FIELD(m_localize).Required();
    FIELD(m_missionGroupContentTemplate).Required();
    FIELD(m_missionButtonTemplate).Required();
    FIELD(m_toggle).Required();
    FIELD(m_dropdownArrow).Required();
    FIELD(m_missionName).Required();
    FIELD(m_lockedTextColor);
    FIELD(m_notificationChild).Required();
    FIELD(m_progressFillAmount).Required();
    FIELD(m_completedCheckmark).Required();
    FIELD(m_progressionInfo).Required();
    FIELD(m_claimText).Required();
    FIELD(m_fillAmountAnimationDuration);
    FIELD(m_lockIcon).Required();
    FIELD(m_lockBackground).Required();
    FIELD(m_fillSound);
    FIELD(m_clickSound);
    OPERATION(Select);
}

void MissionGroupUI::Initialize(const MissionManager::GroupMissionInfo& groupMissionInfo, MissionDisplayManager& list) {
    // Stored before the first call of Group(), which depends on it.
    m_groupMissionInfo = groupMissionInfo;
    m_missionDisplayManager = list;
    MissionTrackOtherMissions& group = Group();
    Owner().SetName(group.m_name.Text() + "UI");
    // The content is placed beside the header, under the same parent, and has to exist before
    // AddButton puts buttons in it.
    m_missionGroupContent = Instantiate(*m_missionGroupContentTemplate, Owner().Parent());
    m_localize->SetTerm(group.m_name.term);
    m_toggle->SetGroup(list.ToggleGroup());
    list.AddToList(Owner());

    if (!group.IsActive()) group.OnActivated.Subscribe(this, &MissionGroupUI::OnGroupActivated);
    group.OnComplete.Subscribe(this, &MissionGroupUI::UpdateProgressVisual);
    group.OnCollect.Subscribe(this, &MissionGroupUI::UpdateProgressVisual);
    for (const Ref<Mission>& mission : group.m_missionsToTrack) AddButton(*mission);
    UpdateNotification();
    UpdateProgressVisual();
}

void MissionGroupUI::AddButton(Mission& mission) {
    MissionButton& button = Instantiate(*m_missionButtonTemplate, m_missionGroupContent.Get());
    button.Initialize(*this, mission, *m_missionDisplayManager);
    m_missionButtons.emplace_back(button);
    mission.OnCollect.Subscribe(this, &MissionGroupUI::UpdateProgressVisual);
    // The button already follows both the completion and the collection of its mission, so its
    // event is enough for the notification. The fill counts collected missions, so it listens to
    // OnCollect directly.
    button.OnVisualsUpdated.Subscribe(this, &MissionGroupUI::UpdateNotification);
}

void MissionGroupUI::Uninitialize() {
    for (const Ref<MissionButton>& button : m_missionButtons) {
        // A button may already be gone when the list is destroyed.
        if (!button || !button->Mission()) continue;
        button->Mission()->OnCollect.UnsubscribeAll(this);
        button->OnVisualsUpdated.UnsubscribeAll(this);
        button->Uninitialize();
    }
    if (!m_groupMissionInfo.m_groupMission) return;
    Group().OnActivated.UnsubscribeAll(this);
    Group().OnComplete.UnsubscribeAll(this);
    Group().OnCollect.UnsubscribeAll(this);
}

void MissionGroupUI::OnEnable() {
    // This can run before Initialize has supplied the group, and there is nothing to draw then.
    if (m_groupMissionInfo.m_groupMission) UpdateProgressVisual();
}

void MissionGroupUI::OnGroupActivated() {
    Group().OnActivated.UnsubscribeAll(this);
    // Select returns early for a locked group, so one whose toggle was turned on meanwhile gets
    // its content shown now.
    if (m_toggle->IsOn()) m_missionGroupContent->SetActive(true);
    UpdateNotification();
    UpdateProgressVisual();
}

// Searches in list order and gives null when nothing waits. It ignores whether the group is
// locked, which UpdateNotification tests itself.
Ref<MissionButton> MissionGroupUI::FirstClaimableButton() const {
    const auto button = std::ranges::find_if(
        m_missionButtons, [](const auto& each) { return each->Mission()->IsCompleteNotCollected(); });
    return button == m_missionButtons.end() ? nullptr : *button;
}

void MissionGroupUI::UpdateNotification() {
    m_notificationChild->SetActive(!m_toggle->IsOn() && FirstClaimableButton() && Group().IsActive());
}

void MissionGroupUI::UpdateProgressVisual() {
    const bool isActive = Group().IsActive();
    const bool isCollected = Group().IsCollected();
    m_progressionInfo->SetActive(isActive);
    m_completedCheckmark->SetActive(isCollected);
    m_claimText->SetActive(Group().AreMissionsCollected() && !isCollected);
    m_lockIcon->SetActive(!isActive);
    m_lockBackground->SetActive(!isActive);
    m_missionName->SetColor(isActive ? Color() : m_lockedTextColor);
    UpdateFill();
}

void MissionGroupUI::UpdateFill() {
    const auto& missions = Group().m_missionsToTrack;
    const auto collected = std::ranges::count_if(missions, [](const auto& mission) { return mission->IsCollected(); });
    // An empty group counts as full, which also avoids dividing 0 by 0. Otherwise two collected
    // missions out of five give 0.4.
    const bool isDone = Group().IsCollected() || missions.empty();
    const float fill = isDone ? 1 : static_cast<float>(collected) / static_cast<float>(missions.size());
    // When the group is done or another panel is open, the fill is set at once, without tween or
    // sound.
    if (isDone || *PadUIController::CurrentPanel != PadPanelType::Mission) {
        m_fillTween.Kill();
        m_progressFillAmount->SetFillAmount(fill);
    } else if (std::abs(fill - m_progressFillAmount->FillAmount()) > kSmallestAnimatedFill) {
        m_fillTween.Kill();
        // Starts from the fill on display, so a collection during a running tween carries on from
        // there: caught at 0.3 on the way to 0.4, it goes on to 0.6.
        m_fillTween = Tweens::Float(*this, m_progressFillAmount->FillAmount(), fill, m_fillAmountAnimationDuration,
                                    [this](float amount) { m_progressFillAmount->SetFillAmount(amount); });
        if (m_fillSound) m_fillSound->Play(AudioManager::Instance(), Owner().Position());
    }
}

void MissionGroupUI::Select(bool selected) {
    // A group is displayed when it unfolds and also when an open one is folded. Folding one whose
    // content is already hidden displays nothing, which MissionDisplayManager::CompleteSetup
    // relies on.
    if (selected || m_missionGroupContent->IsActiveSelf()) {
        m_missionDisplayManager->DisplayMission(m_groupMissionInfo.m_background, Group(), true);
        ShowSelected();
        if (m_clickSound) m_clickSound->Play(AudioManager::Instance(), Owner().Position());
    }
    // A locked group can be displayed but not unfolded.
    if (!Group().IsActive()) return;
    UpdateNotification();
    m_dropdownArrow->SetLocalEuler({0, 0, selected ? 0 : kFoldedArrowAngle});
    // Changed last, since the test at the top needs the state from before this call.
    m_missionGroupContent->SetActive(selected);
}

void MissionGroupUI::DisplayTrackedMission(Mission& mission) {
    // The mission is shown on its group's background, and false picks the view for single missions
    // and chains.
    m_missionDisplayManager->DisplayMission(m_groupMissionInfo.m_background, mission, false);
}

}  // namespace orvex
