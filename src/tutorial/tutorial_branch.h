#pragma once

#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class TutorialStep;

/// A run of steps. Its object's name is its id in analytics.
class TutorialBranch : public Component {
    DECLARE_TYPE(TutorialBranch, Component);

public:
    const std::vector<Ref<TutorialStep>>& Steps() const { return m_steps; }
    int StepCount() const { return static_cast<int>(m_steps.size()); }
    /// Empty once it has run out of steps.
    Ref<TutorialStep> CurrentStep() const;
    /// -1 when no step has that id.
    int GetStepIndex(std::string_view stepID) const;
    bool IsComplete() const { return CurrentStepID >= StepCount(); }
    bool IsActive() const { return m_isActive; }
    bool CompletesTutorial() const { return m_completeTutorialOnFinish; }

    void StartCurrentStep();
    /// Making it active starts it from its first step.
    void SetBranchActive(bool toActive);
    void CallOnStart() { m_onStart.Raise(); }
    void CompleteBranch();

    int CurrentStepID = 0;  ///< An index; the step count once it has run out of steps.

private:
    bool m_completeTutorialOnFinish = false;  ///< Otherwise its last step must switch to another branch.
    std::vector<Ref<TutorialStep>> m_steps;
    EventList<> m_onStart;
    EventList<> m_onComplete;
    bool m_isActive = false;
};

}  // namespace orvex
