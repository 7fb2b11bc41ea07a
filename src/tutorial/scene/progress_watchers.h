#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Keeps some objects off, and others on, until a point of the tutorial; then it destroys itself. This is the one to
/// use in the world, since it also settles them in runs that have no tutorial any more.
class DisableDuringTutorial : public Component {
    DECLARE_TYPE(DisableDuringTutorial, Component);

public:
    enum class Mode { Completed, StepReached };

private:
    void OnStart() override;

    void OnLoaded();
    void Validate();
    bool IsReached() const;

    Mode m_mode = Mode::Completed;
    std::string m_stepReachedName;
    bool m_specificBranch = false;
    int m_stepBranchIndex = 0;
    bool m_validateOnStart = true;
    bool m_validateOnLoaded = true;  ///< For when it starts before there is a tutorial.
    bool m_validateOnTutorialStart = false;
    std::vector<Ref<Object>> m_objectsToDisable;
    std::vector<Ref<Object>> m_objectsToEnable;
    EventList<> m_onBeforeReached;
    EventList<> m_onStep;
    EventList<> m_onAfterReached;
};

/// Runs one list once a step is reached, and another once the tutorial is complete. It takes the absence of a tutorial
/// for both, so it belongs in the tutorial's own template.
class TutorialHandler : public Component {
    DECLARE_TYPE(TutorialHandler, Component);

public:
    void HandleOnComplete();
    void HandleOnNextStep();
    void HandleMinStep() { m_onMinStep.Raise(); }

private:
    void OnStart() override;

    bool IsStepReached() const;

    std::string m_stepReachedName;
    int m_branchIndex = 0;
    EventList<> m_onMinStep;
    EventList<> m_onComplete;
};

}  // namespace orvex
