/*
 * Shows the details of the selected mission: the panel clears both views, then passes the mission
 * to the one for groups or the one for single missions and chains. A view subscribes to its
 * mission's events and redraws itself through virtual methods, so the base class drives the flow
 * and the derived ones decide what appears. CleanUp ends the subscriptions and empties m_mission,
 * which the update methods need to be set.
 */
#include "ui/pad/missions/mission_display_panel.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "engine/animation/tween/tweens.h"
#include "engine/localisation/localisation.h"
#include "engine/text/localize.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "progression/missions/checklist_missions.h"
#include "progression/missions/mission_incremental.h"
#include "ui/pad/missions/reward_displays.h"

namespace orvex {

DESCRIBE_TYPE(AnyMissionDisplay) {
    FIELD(m_missionNameText).Required();
    FIELD(m_missionDescriptionText).Required();
    FIELD(m_missionRewardDisplay).Required();
    FIELD(m_claimRewardButton).Required();
    FIELD(m_completedText).Required();
}

void AnyMissionDisplay::DisplayMission(Mission& mission) {
    CleanUp();
    Owner().SetActive(true);
    m_mission = mission;
    m_missionIncremental = m_mission.As<MissionIncremental>();
    m_missionNameText->SetEnabled(true);
    m_missionDescriptionText->SetEnabled(true);
    UpdateLocalisation();
    UpdateVisual();

    Localisation::OnLocalize->Subscribe(this, &AnyMissionDisplay::UpdateLocalisation);
    // Even when it is complete: a chain goes on to its next step.
    mission.OnUpdate.Subscribe(this, &AnyMissionDisplay::OnUpdated);
    mission.OnComplete.Subscribe(this, &AnyMissionDisplay::OnCompleted);
    mission.OnCollect.Subscribe(this, &AnyMissionDisplay::OnCollected);
    // For a chain, RegularMissionDisplay::UpdateVisual has already shown the reward, and does so
    // again at each refresh.
    if (!m_missionIncremental) m_missionRewardDisplay->DisplayReward(mission);
}

void AnyMissionDisplay::CleanUp() {
    Localisation::OnLocalize->UnsubscribeAll(this);
    // Emptying m_mission first makes a repeated call harmless. OnActivated is dropped here as
    // well, although just MissionGroupDisplay subscribes to it, because that class does not
    // override CleanUp.
    if (const Ref<Mission> mission = std::exchange(m_mission, nullptr)) {
        mission->OnUpdate.UnsubscribeAll(this);
        mission->OnComplete.UnsubscribeAll(this);
        mission->OnCollect.UnsubscribeAll(this);
        mission->OnActivated.UnsubscribeAll(this);
    }
    m_missionNameText->SetEnabled(false);
    m_missionDescriptionText->SetEnabled(false);
    Owner().SetActive(false);
}

void AnyMissionDisplay::UpdateLocalisation() {
    m_missionNameText->SetText(m_mission->m_name.Text());
    m_missionDescriptionText->SetText(Description());
}

std::string AnyMissionDisplay::Description() const {
    const std::string text = m_mission->m_description.Text();
    // The number of closing braces decides the arguments. With a current value of 2 and a maximum
    // of 5, "Win {0} rounds" becomes "Win 5 rounds" and "{0} of {1}" becomes "2 of 5". Braces are
    // counted, not indices, so a text with {0} twice gets the current value in both places. With
    // no braces, or after the error for more than two, the text is returned unformatted.
    const auto placeholders = std::ranges::count(text, '}');
    if (placeholders == 1) return Format(text, m_mission->GetCompletionMaxValue());
    if (placeholders == 2)
        return Format(text, m_mission->GetCompletionCurrentValue(), m_mission->GetCompletionMaxValue());
    if (placeholders > 2) {
        Logging::LogError(fmt::format("String {} has {} parameters", text, placeholders), m_mission.Get());
    }
    return text;
}

void AnyMissionDisplay::UpdateVisual() {
    m_completedText->Owner().SetActive(m_mission->IsComplete() && m_mission->IsCollected());
    SetClaimButtonActive();
}

DESCRIBE_TYPE(RegularMissionDisplay) {
    FIELD(m_incrementalProgressHolder).Required();
    FIELD(m_incrementalProgressFill).Required();
    FIELD(m_completionBar).Required();
    FIELD(m_completionBarHolder);
    FIELD(m_completionProgressText).Required();
    FIELD(m_fillSound);
    FIELD(m_fillAmountAnimationDuration);
}

void RegularMissionDisplay::SetClaimButtonActive() {
    m_claimRewardButton->Owner().SetActive(m_mission->IsComplete() && !m_mission->IsCollected());
}

// Needs a chain, as m_missionIncremental is dereferenced. One step done out of four gives 0.25; a
// chain without steps divides by 1.
float RegularMissionDisplay::ChainFraction(int stepsDone) const {
    return static_cast<float>(stepsDone) /
           static_cast<float>(std::max<std::size_t>(m_missionIncremental->Increments().size(), 1));
}

void RegularMissionDisplay::UpdateVisual() {
    AnyMissionDisplay::UpdateVisual();
    m_incrementalProgressHolder->SetActive(static_cast<bool>(m_missionIncremental));
    if (m_missionIncremental) {
        // A chain's texts and reward may differ from step to step, so they are read again at each
        // refresh.
        UpdateLocalisation();
        m_missionRewardDisplay->DisplayReward(*m_mission);
        // A tween still running would overwrite the fill that is set next.
        m_fillTween.Kill();
        m_incrementalProgressFill->SetFillAmount(ChainFraction(m_missionIncremental->CurrentIncrementIndex()));
    }

    const bool showsBar = m_mission->ShowProgression() && m_mission->IsActive() && !m_mission->IsComplete();
    (m_completionBarHolder ? *m_completionBarHolder : m_completionBar->Owner()).SetActive(showsBar);
    m_completionProgressText->Owner().SetActive(showsBar);
    if (!showsBar) return;
    const float current = m_mission->GetCompletionCurrentValue();
    const float maximum = m_mission->GetCompletionMaxValue();
    m_completionProgressText->SetText(Format("{0}/{1}", current, maximum));
    // A maximum of 0 leaves the bar empty instead of dividing by zero.
    m_completionBar->SetFillAmount(maximum > 0 ? current / maximum : 0);
}

void RegularMissionDisplay::OnCollected() {
    UpdateVisual();
    if (!m_missionIncremental) return;
    // The index is taken to have moved on already, so the collected step is the one before it. In
    // a chain of four with the index now at 2, the fill is put back from 0.5 to 0.25 and animated
    // up to 0.5 again. UpdateVisual has killed any earlier tween, so two do not compete for the
    // fill.
    const int step = m_missionIncremental->CurrentIncrementIndex();
    m_incrementalProgressFill->SetFillAmount(ChainFraction(step - 1));
    m_fillTween = Tweens::Float(*this, ChainFraction(step - 1), ChainFraction(step), m_fillAmountAnimationDuration,
                                [this](float amount) { m_incrementalProgressFill->SetFillAmount(amount); });
    if (m_fillSound) m_fillSound->Play(AudioManager::Instance(), Owner().Position());
}

DESCRIBE_TYPE(MissionGroupDisplay) {}

void MissionGroupDisplay::DisplayMission(Mission& mission) {
    // Checked before anything is displayed, because SetClaimButtonActive uses the cast mission
    // without a test.
    if (!Cast<MissionTrackOtherMissions>(&mission)) {
        return Logging::LogError("can't display mission " + mission.Name() +
                                     " as a group mission because it not a MissionTrackOtherMissions",
                                 this);
    }
    AnyMissionDisplay::DisplayMission(mission);
    // Set both ways, since the object keeps the state in which the previous group left it.
    m_missionDescriptionText->Owner().SetActive(!mission.IsActive());
    if (!mission.IsActive()) mission.OnActivated.Subscribe(this, &MissionGroupDisplay::OnActivated);
}

void MissionGroupDisplay::OnActivated(bool active) {
    if (!active) return;
    m_mission->OnActivated.UnsubscribeAll(this);
    m_missionDescriptionText->Owner().SetActive(false);
}

void MissionGroupDisplay::UpdateLocalisation() {
    m_missionNameText->SetText(m_mission->m_name.Text());
    // The term goes to the Localize component, so this view does not fill in values as Description
    // does.
    m_missionDescriptionText->GetComponent<Localize>()->SetTerm(m_mission->m_description.term);
}

void MissionGroupDisplay::SetClaimButtonActive() {
    // What counts is that the rewards of the group's missions are collected; IsComplete is not
    // consulted.
    const bool canClaim =
        !m_mission->IsCollected() && m_mission.As<MissionTrackOtherMissions>()->AreMissionsCollected();
    m_claimRewardButton->Owner().SetActive(canClaim);
}

DESCRIBE_TYPE(MissionDisplayPanel) {
    FIELD(m_missionRegularDisplay).Required();
    FIELD(m_missionGroupDisplay).Required();
    FIELD(m_backgroundImage).Required();
}

void MissionDisplayPanel::CleanUp() {
    m_backgroundImage->SetEnabled(false);
    m_missionRegularDisplay->CleanUp();
    m_missionGroupDisplay->CleanUp();
}

void MissionDisplayPanel::DisplayMission(const Ref<Sprite>& background, Mission& mission, bool isGroupMission) {
    CleanUp();
    if (isGroupMission) {
        m_missionGroupDisplay->DisplayMission(mission);
    } else {
        m_missionRegularDisplay->DisplayMission(mission);
    }
    m_backgroundImage->SetSprite(background);
    // Without a background the image stays off, as CleanUp left it.
    m_backgroundImage->SetEnabled(static_cast<bool>(background));
}

}  // namespace orvex
