/*
 * Places two reminders on the pad, one at the tracked mission's row and one at the claim button.
 * OnStart hides both and looks up their targets; OnLateFrame then moves them along with those
 * targets. When the step completes, the particles stop and the whole object goes a little later.
 */
#include "tutorial/pad/tutorial_pad_reminder.h"

#include <algorithm>

#include "engine/ui/controls/button.h"
#include "progression/missions/checklist_missions.h"
#include "progression/missions/mission.h"
#include "tutorial/hints/tutorial_reminder.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_step.h"
#include "ui/pad/missions/mission_display_manager.h"
#include "ui/pad/missions/mission_display_panel.h"
#include "ui/pad/missions/mission_list_entries.h"

namespace orvex {
namespace {

// How long the object outlives its step, which gives live particles time to fade.
constexpr float kFadeSeconds = 2;

void Follow(const TutorialReminder& reminder, const Object& target, Vec3 offset, bool wanted) {
    reminder.Owner().SetActive(wanted && target.IsActive());
    // The offset is a point in the target's own space, so the reminder keeps its place as the pad
    // moves and turns.
    reminder.Owner().SetPose(target.TransformPoint(offset), target.Rotation());
}

}  // namespace

DESCRIBE_TYPE(TutorialPadReminder) {
    FIELD(m_step).Required();
    FIELD(m_missionTracked).Required();
    FIELD(m_missionUIOffset);
    FIELD(m_claimButtonUIOffset);
    FIELD(m_tutorialReminderMissionUiButton).Required();
    FIELD(m_tutorialReminderClaimButton).Required();
    OPERATION(SetUpReminders);
}

void TutorialPadReminder::OnStart() {
    if (!Tutorial::Instance || Tutorial::Instance->HasStepCompleted(m_step->StepID())) return Destroy(Owner());
    m_tutorialReminderMissionUiButton->Owner().SetActive(false);
    m_tutorialReminderClaimButton->Owner().SetActive(false);
    m_step->m_onComplete.Subscribe(this, &Self::OnStepComplete);
    SetUpReminders();
}

void TutorialPadReminder::SetUpReminders() {
    // The search includes inactive objects, so the pad's mission screen need not be showing yet.
    m_missionDisplayManager = FindComponent<MissionDisplayManager>(Inactive::Include);
    // Giving up here leaves the reminders hidden; a later call can still find the targets.
    if (!m_missionDisplayManager || !m_missionDisplayManager->DisplayPanel()) return;
    const Ref<RegularMissionDisplay> details = m_missionDisplayManager->DisplayPanel()->MissionRegularDisplay();
    if (!details || !details->ClaimRewardButton()) return;
    m_claimButtonUITransform = details->ClaimRewardButton()->Owner();
    m_missionUITransform = FindMissionRow();
}

Ref<Object> TutorialPadReminder::FindMissionRow() const {
    Ref<Object> row;
    for (const Ref<MissionGroupUI>& group : m_missionDisplayManager->MissionGroups()) {
        // The tracked mission may be a group itself, whose row is then returned at once. Otherwise
        // the row of its button is used, from the last group that has one, or null if none does.
        if (m_missionTracked == &group->Group()) return group->Owner();
        const auto& buttons = group->MissionButtons();
        const auto button =
            std::ranges::find_if(buttons, [&](const auto& it) { return it->Mission() == m_missionTracked; });
        if (button != buttons.end()) row = (*button)->Owner();
    }
    return row;
}

void TutorialPadReminder::OnLateFrame() {
    // Neither reminder moves until both targets are known.
    if (!m_missionUITransform || !m_claimButtonUITransform) return;
    // The row is pointed at only while another mission is displayed. The claim button has no such
    // condition and depends on being active itself.
    Follow(*m_tutorialReminderMissionUiButton, *m_missionUITransform, m_missionUIOffset,
           m_missionDisplayManager->CurrentDisplayedMission() != m_missionTracked);
    Follow(*m_tutorialReminderClaimButton, *m_claimButtonUITransform, m_claimButtonUIOffset, true);
}

void TutorialPadReminder::OnStepComplete() {
    m_tutorialReminderMissionUiButton->StopParticles();
    m_tutorialReminderClaimButton->StopParticles();
    Destroy(Owner(), kFadeSeconds);
}

}  // namespace orvex
