#pragma once

#include "tutorial/tutorial_step.h"
#include "ui/pad/panels/pad_panel_type.h"
#include "world/areas/area_components.h"

// The steps that wait for something to happen elsewhere in the game.

namespace orvex {

class GameEvent;
class Mission;
class Unlockable;

/// Done after a time, not counting while the application is paused.
class TutorialStepWaitTime : public TutorialStep {
    DECLARE_TYPE(TutorialStepWaitTime, TutorialStep);

    void OnFrame() override;

    float m_waitTime = 1;  ///< The scaled seconds that are left.
};

/// Done when the pad switches to a panel.
class TutorialStepWaitForPad : public TutorialStep {
    DECLARE_TYPE(TutorialStepWaitForPad, TutorialStep);

    void OnEnable() override;
    void OnDisable() override;

    PadPanelType m_panelType = PadPanelType::Main;
};

/// Done by the first game event of a class.
class TutorialStepGameEvent : public TutorialStep {
    DECLARE_TYPE(TutorialStepGameEvent, TutorialStep);

public:
    void StartStep() override;
    void Check(Faults& faults) const override;

private:
    void OnDisable() override { StopListening(); }

    void OnEventTriggered(const GameEvent& event);
    void StopListening();

    std::string m_gameEventName;
};

/// Done once something is unlocked, or has been seen.
class TutorialStepUnlockable : public TutorialStep {
    DECLARE_TYPE(TutorialStepUnlockable, TutorialStep);

public:
    void StartStep() override;
    void Complete() override;

private:
    using WaitCondition = AreaTriggerCollider::WaitCondition;

    void OnDisable() override { StopListening(); }

    void CompleteWhen(bool already, Event<>& event);
    void StopListening();

    Ref<Unlockable> m_unlockable;
    WaitCondition m_completeCondition = WaitCondition::WaitForUnlockableToBeSeen;
};

/// Stands for a mini-game, whose end is wired to `MarkComplete`.
class TutorialStepMiniGame : public TutorialStep {
    DECLARE_TYPE(TutorialStepMiniGame, TutorialStep);
};

/// Done by whatever is wired to `OnInteraction`, while it runs.
class TutorialStepObjectInteraction : public TutorialStep {
    DECLARE_TYPE(TutorialStepObjectInteraction, TutorialStep);

public:
    void OnInteraction() { IsComplete |= Owner().IsActive(); }
};

/// Runs a list for each stage that a mission has reached or reaches. One of them completes it.
class TutorialStepMission : public TutorialStepObjectInteraction {
    DECLARE_TYPE(TutorialStepMission, TutorialStepObjectInteraction);

public:
    void StartStep() override;
    void Complete() override;

private:
    void OnDisable() override { StopListening(); }

    void OnMissionActivated(bool active);
    void StopListening();

    Ref<Mission> m_mission;
    EventList<> m_onMissionActivated;
    EventList<> m_onMissionCompleted;
    EventList<> m_onMissionCollect;
};

}  // namespace orvex
