/*
 * Shows how far a prize and its mission have come, and raises a scene event for the states on the
 * way. Begin waits until the missions are ready, picks the first state from saved progress and,
 * while the prize is still locked, subscribes to the mission events that drive the later ones. One
 * flag sets the moment of unlocking: at completion in DisplayMissionCompleteState, or at
 * collection in DisplayUnlockState.
 */
#include "progression/missions/display_unlock_based_on_mission.h"

#include "core/unlockables/unlockable.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "progression/missions/mission_manager.h"

namespace orvex {
namespace {

void Show(const Ref<TextGraphic>& label, bool shown) {
    if (label) label->Owner().SetActive(shown);
}

void Write(const Ref<TextGraphic>& label, std::string_view text) {
    if (label) label->SetText(text);
}

}  // namespace

DESCRIBE_TYPE(DisplayUnlockBasedOnMission) {
    FIELD(m_mission).Required();
    FIELD(m_unlockable).Required();
    FIELD(m_progressionText);
    FIELD(m_name);
    FIELD(m_descriptionText);
    FIELD(m_completedMissionText);
    FIELD(m_stopLocalizationUntilUnlocked);
    FIELD(m_onDisplayLockedState);
    FIELD(m_onMissionActivatedState);
    FIELD(m_onCompletedMissionState);
    FIELD(m_onDisplayUnlockState);
    FIELD(m_onFirstTimeSeen);
    FIELD(m_onUnlockAndSeenState);
    FIELD(m_unlockWhenMissionIsCompleted);
    OPERATION(DisplayFistTimeVisualIfPossible);
}

void DisplayUnlockBasedOnMission::OnStart() {
    if (MissionManager::IsReady()) return Begin();
    MissionManager::OnMissionsInitialized->Subscribe(this, &Self::Begin);
}

void DisplayUnlockBasedOnMission::Begin() {
    // Keeps Begin from running again on a later raise, which would repeat the subscriptions below.
    MissionManager::OnMissionsInitialized->UnsubscribeAll(this);
    Show(m_completedMissionText, false);
    Show(m_progressionText, false);

    // The prize's own state outranks the mission's: if something else has unlocked it, the display
    // does not follow the mission at all.
    if (m_unlockable->IsUnlocked()) {
        m_unlockable->HasUnlockBeenSeen(SeenType::Seen) ? DisplayUnlockAndSeenState() : DisplayUnlockState();
        m_isUnlocked = true;
    } else if (m_mission->IsComplete()) {
        m_mission->IsActive() ? DisplayMissionCompleteState() : m_onDisplayLockedState.Raise();
        m_isUnlocked = true;
        m_mission->OnCollect.Subscribe(this, &Self::DisplayUnlockState);
        // The reward may have been claimed while this display's scene was not loaded.
        if (m_mission->IsCollected()) DisplayUnlockState();
    } else {
        FollowUnfinishedMission();
    }
    UpdateNameAndDescriptionText();
    Localisation::OnLocalize->Subscribe(this, &Self::UpdateNameAndDescriptionText);
}

void DisplayUnlockBasedOnMission::FollowUnfinishedMission() {
    m_mission->OnUpdate.Subscribe(this, &Self::UpdateDisplayText);
    m_mission->OnComplete.Subscribe(this, &Self::DisplayMissionCompleteState);
    m_mission->OnCollect.Subscribe(this, &Self::DisplayUnlockState);
    if (m_mission->IsActive()) {
        UpdateDisplayText();
        m_onMissionActivatedState.Raise();
    } else {
        // This event is shared by all missions, unlike the three above, so DisplayActivatedState
        // has to compare the mission.
        Mission::OnMissionActivated->Subscribe(this, &Self::DisplayActivatedState);
        Write(m_name, "?");
        m_onDisplayLockedState.Raise();
    }
}

void DisplayUnlockBasedOnMission::DisplayUnlockAndSeenState() {
    Show(m_progressionText, false);
    Show(m_completedMissionText, false);
    m_onUnlockAndSeenState.Raise();
}

void DisplayUnlockBasedOnMission::DisplayUnlockState() {
    // With this flag set, completion has already unlocked the prize, so collecting the reward
    // changes nothing here.
    if (m_unlockWhenMissionIsCompleted) return;
    m_isUnlocked = true;
    m_unlockable->Unlock();
    m_onDisplayUnlockState.Raise();
}

void DisplayUnlockBasedOnMission::DisplayMissionCompleteState() {
    if (m_unlockWhenMissionIsCompleted) m_unlockable->Unlock();
    Show(m_completedMissionText, true);
    Show(m_progressionText, false);
    // Must be set before the texts are refreshed, or a name held back until the unlock would still
    // read "?".
    m_isUnlocked = true;
    UpdateNameAndDescriptionText();
    m_onCompletedMissionState.Raise();
}

void DisplayUnlockBasedOnMission::DisplayActivatedState(bool toActivate, Mission& mission) {
    if (toActivate && m_mission == &mission) m_onMissionActivatedState.Raise();
}

void DisplayUnlockBasedOnMission::UpdateDisplayText() {
    // Progress on a mission that is not yet active stays off the display.
    if (!m_mission->IsActive()) return;
    const bool isCounted = m_mission->m_completionType == Mission::CompletionType::Incremental;
    Show(m_progressionText, isCounted);
    if (isCounted) {
        Write(m_progressionText,
              Format("{0} / {1}", m_mission->GetCompletionCurrentValue(), m_mission->GetCompletionMaxValue()));
    } else if (m_mission->IsCompleteNotCollected()) {
        // A mission without a count has no progress to write, so an update matters only when it is
        // done and waiting to be collected.
        DisplayMissionCompleteState();
    }
}

void DisplayUnlockBasedOnMission::UpdateNameAndDescriptionText() {
    // Returns before the description is written, so that text also stays as it was until the
    // unlock.
    if (m_stopLocalizationUntilUnlocked && !m_isUnlocked) return Write(m_name, "?");
    Write(m_name, m_unlockable->DisplayName().Text());
    Write(m_descriptionText, m_mission->m_description.Text());
}

void DisplayUnlockBasedOnMission::DisplayFistTimeVisualIfPossible() {
    // The order matters: IsActive reads the save through MissionManager, so readiness is tested
    // first. SetUnlockSeen changes state, so it comes last; a trigger fired too early must not use
    // up the first sight.
    if (MissionManager::IsReady() && m_mission->IsActive() && m_unlockable->SetUnlockSeen(SeenType::Seen)) {
        m_onFirstTimeSeen.Raise();
    }
}

}  // namespace orvex
