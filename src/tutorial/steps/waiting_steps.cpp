/*
 * Turns signals from elsewhere in the game into the end of a step. Each step with something to
 * wait for either polls it in OnFrame or subscribes to an event, and then sets IsComplete or calls
 * MarkComplete. Those that subscribe drop their subscriptions in OnDisable, so a disabled step no
 * longer reacts. Where the awaited state may already hold, StartStep checks it as well as
 * subscribing or instead of it.
 */
#include "tutorial/steps/waiting_steps.h"

#include "core/events/game_event.h"
#include "core/unlockables/unlockable.h"
#include "platform/application_state_manager.h"
#include "progression/missions/mission.h"
#include "ui/pad/panels/pad_ui_controller.h"

namespace orvex {

DESCRIBE_TYPE(TutorialStepWaitTime) { FIELD(m_waitTime); }

void TutorialStepWaitTime::OnFrame() {
    if (Platform::ApplicationStateManagerBase::IsPaused()) return;
    // The field itself counts down: from 1 with frames of 0.4 it goes to 0.6, 0.2 and -0.2, and
    // the third frame completes the step. A value of zero or less completes it on the first frame
    // that is not paused.
    m_waitTime -= Time::Delta();
    IsComplete = m_waitTime <= 0;
}

DESCRIBE_TYPE(TutorialStepWaitForPad) { FIELD(m_panelType); }

void TutorialStepWaitForPad::OnEnable() {
    // The |= keeps the step complete when the player moves on to another panel before the flag is
    // read.
    PadUIController::OnPanelSwitched->Subscribe(
        this, [this](PadPanelType panel, PadPullout& /*drawer*/) { IsComplete |= panel == m_panelType; });
}

void TutorialStepWaitForPad::OnDisable() { PadUIController::OnPanelSwitched->UnsubscribeAll(this); }

DESCRIBE_TYPE(TutorialStepGameEvent) { FIELD(m_gameEventName); }

void TutorialStepGameEvent::Check(Faults& faults) const { CheckEventName(m_gameEventName, faults); }

void TutorialStepGameEvent::StartStep() {
    TutorialStep::StartStep();
    GameEvent::OnEventTriggered->Subscribe(this, &Self::OnEventTriggered);
}

void TutorialStepGameEvent::OnEventTriggered(const GameEvent& event) {
    if (event.Name() != m_gameEventName) return;
    IsComplete = true;
    // One matching event is enough, so later ones need not reach this step.
    StopListening();
}

void TutorialStepGameEvent::StopListening() { GameEvent::OnEventTriggered->Unsubscribe(this, &Self::OnEventTriggered); }

DESCRIBE_TYPE(TutorialStepUnlockable) {
    FIELD(m_unlockable).Required();
    FIELD(m_completeCondition);
}

void TutorialStepUnlockable::StartStep() {
    // Each case pairs a state with the event that announces it, so a player who unlocked or saw
    // the thing earlier is not left waiting for an event that has already been raised.
    switch (m_completeCondition) {
        case WaitCondition::None: IsComplete = true; break;
        case WaitCondition::WaitForUnlockableToBeUnlocked:
            CompleteWhen(m_unlockable->IsUnlocked(), m_unlockable->OnUnlock);
            break;
        case WaitCondition::WaitForUnlockableToBeSeen:
            CompleteWhen(m_unlockable->HasUnlockBeenSeen(SeenType::Seen), m_unlockable->OnUnlockSeen);
            break;
    }
    TutorialStep::StartStep();
}

void TutorialStepUnlockable::CompleteWhen(bool already, Event<>& event) {
    already ? MarkComplete() : event.Subscribe(this, &Self::MarkComplete);
}

void TutorialStepUnlockable::Complete() {
    StopListening();
    TutorialStep::Complete();
}

// Drops both events, so it need not know which condition StartStep acted on, if it subscribed at
// all.
void TutorialStepUnlockable::StopListening() {
    m_unlockable->OnUnlock.UnsubscribeAll(this);
    m_unlockable->OnUnlockSeen.UnsubscribeAll(this);
}

DESCRIBE_TYPE(TutorialStepMiniGame) {}

DESCRIBE_TYPE(TutorialStepObjectInteraction) { OPERATION(OnInteraction); }

DESCRIBE_TYPE(TutorialStepMission) {
    FIELD(m_mission).Required();
    FIELD(m_onMissionActivated);
    FIELD(m_onMissionCompleted);
    FIELD(m_onMissionCollect);
}

void TutorialStepMission::StartStep() {
    TutorialStep::StartStep();
    m_mission->OnActivated.Subscribe(this, &Self::OnMissionActivated);
    m_mission->OnComplete.Subscribe(this, [this] { m_onMissionCompleted.Raise(); });
    m_mission->OnCollect.Subscribe(this, [this] { m_onMissionCollect.Raise(); });
    // Catches up with stages reached before the step began. Several lists can run in this one
    // call, the later stages first, when the mission reports more than one of these states.
    if (m_mission->IsCollected()) m_onMissionCollect.Raise();
    if (m_mission->IsComplete()) m_onMissionCompleted.Raise();
    OnMissionActivated(m_mission->IsActive());
}

void TutorialStepMission::OnMissionActivated(bool active) {
    // The event carries the new state, so a mission that is switched off arrives here with false
    // and raises nothing.
    if (active) m_onMissionActivated.Raise();
}

void TutorialStepMission::Complete() {
    TutorialStep::Complete();
    StopListening();
}

void TutorialStepMission::StopListening() {
    m_mission->OnActivated.UnsubscribeAll(this);
    m_mission->OnComplete.UnsubscribeAll(this);
    m_mission->OnCollect.UnsubscribeAll(this);
}

}  // namespace orvex
