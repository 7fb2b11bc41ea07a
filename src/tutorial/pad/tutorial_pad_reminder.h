#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Mission;
class MissionDisplayManager;
class TutorialReminder;
class TutorialStep;

/// Points at a mission's row on the pad, and at its claim button, until a step is done. It takes the absence of a
/// tutorial for that, so it belongs in the tutorial's own template.
class TutorialPadReminder : public Component {
    DECLARE_TYPE(TutorialPadReminder, Component);

public:
    void SetUpReminders();
    void OnStepComplete();

private:
    void OnStart() override;
    void OnLateFrame() override;

    Ref<Object> FindMissionRow() const;

    Ref<TutorialStep> m_step;
    Ref<Mission> m_missionTracked;
    // In the units of the row and of the button.
    Vec3 m_missionUIOffset;
    Vec3 m_claimButtonUIOffset;
    Ref<TutorialReminder> m_tutorialReminderMissionUiButton;
    Ref<TutorialReminder> m_tutorialReminderClaimButton;

    Ref<Object> m_missionUITransform;
    Ref<Object> m_claimButtonUITransform;
    Ref<MissionDisplayManager> m_missionDisplayManager;
};

}  // namespace orvex
