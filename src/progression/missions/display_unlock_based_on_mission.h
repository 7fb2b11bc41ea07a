#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class Mission;
class Unlockable;

/// A display in the world that ties a prize to a mission: it shows the progress, unlocks the prize, and tells its
/// scene of each state on the way.
class DisplayUnlockBasedOnMission : public Component {
    DECLARE_TYPE(DisplayUnlockBasedOnMission, Component);

public:
    /// For a trigger, as the player comes near: marks an unlocked prize as seen, once.
    void DisplayFistTimeVisualIfPossible();

private:
    void OnStart() override;
    void Begin();
    void FollowUnfinishedMission();

    void DisplayUnlockAndSeenState();
    void DisplayUnlockState();
    void DisplayMissionCompleteState();
    void DisplayActivatedState(bool toActivate, Mission& mission);
    void UpdateDisplayText();
    void UpdateNameAndDescriptionText();

    Ref<Mission> m_mission;
    Ref<Unlockable> m_unlockable;
    Ref<TextGraphic> m_progressionText;  ///< Optional, like the other texts.
    Ref<TextGraphic> m_name;
    Ref<TextGraphic> m_descriptionText;
    Ref<TextGraphic> m_completedMissionText;
    bool m_stopLocalizationUntilUnlocked = false;  ///< The name reads "?" until then.
    EventList<> m_onDisplayLockedState;
    EventList<> m_onMissionActivatedState;
    EventList<> m_onCompletedMissionState;
    EventList<> m_onDisplayUnlockState;
    EventList<> m_onFirstTimeSeen;
    EventList<> m_onUnlockAndSeenState;
    bool m_unlockWhenMissionIsCompleted = true;  ///< Otherwise when it is collected.

    bool m_isUnlocked = false;
};

}  // namespace orvex
