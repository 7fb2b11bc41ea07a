#pragma once

#include <string>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/scene/component.h"

namespace orvex {

class TutorialBranch;
class TutorialConstraint;

/// One thing that the tutorial asks of the player. Its object is active while it runs, and its name is its id.
///
/// A kind of step only sets `IsComplete`; the `Tutorial` sees that in its next frame, and moves on.
class TutorialStep : public Component {
    DECLARE_TYPE(TutorialStep, Component);

public:
    const std::string& StepID() const { return m_stepID.empty() ? Owner().Name() : m_stepID; }

    virtual void StartStep();
    /// For a step that is skipped, or was done in an earlier run. The caller deactivates it.
    virtual void ForceComplete() { m_onForceComplete.Raise(); }
    virtual Object& GetPlayerSpawnPosition() const { return Owner(); }
    virtual void Complete();
    /// Gives back whatever it has taken from the player, when it is cut short while it runs.
    virtual void Abandon();

    void MarkComplete() { IsComplete = true; }
    void AssignToBranch(TutorialBranch& branch);

    // Where a game that resumes at this step begins.
    AreaType m_areaType = AreaType::Unknown;
    Ref<Object> m_teleportLocation;  ///< Its own object when empty.

    EventList<> m_onComplete;
    bool IsComplete = false;

private:
    void ReportCompletion() const;

    EventList<> m_onStart;
    EventList<> m_onForceComplete;
    Ref<TutorialConstraint> m_tutorialConstraint;  ///< Optional. The lists enable and disable it.
    Ref<TutorialBranch> m_branch;                  ///< The one that started it last.
    std::string m_stepID;
};

}  // namespace orvex
