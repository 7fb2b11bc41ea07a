#pragma once

#include <vector>

#include "tutorial/tutorial_step.h"

namespace orvex {

class Grabbable;

/// The choice of a weapon: done when one of those on offer is stashed, which can switch the tutorial's branch.
class TutorialStepBackpack : public TutorialStep {
    DECLARE_TYPE(TutorialStepBackpack, TutorialStep);

public:
    struct StashedGrabbableData {
        DECLARE_RECORD(StashedGrabbableData);

        bool Matches(const Grabbable& grabbable) const;

        Ref<Grabbable> m_grabbable;
        std::string m_grabbableTag;  ///< Use tag instead of direct grabbable to accept any 'Bow' or 'Blade'.
        int m_wantedBranchID = 0;
        EventList<> m_onPulled;  ///< Only for `m_grabbable` itself.
        EventList<> m_onGrabbed;
        EventList<> m_onReleased;
        EventList<> m_onStashed;
        bool m_triggerWhenDiffType = false;  ///< The highlight lists run only when the highlighted tag changes.
        EventList<> m_onHighlightActivated;
        EventList<> m_onHighlightDeactivated;

        bool m_wasGrabbed = false;
        bool m_wasReleased = false;
        bool m_wasStashed = false;
        bool m_wasHighlighted = false;
    };

    void StartStep() override;

private:
    void OnDisable() override;

    void OnPulled(const Grabbable& grabbable);
    void OnGrabbed(const Grabbable& grabbable);
    void OnReleased(const Grabbable& grabbable);
    void OnHighlightToggled(const Grabbable& grabbable, bool on);
    void OnStashed(const Grabbable& grabbable);

    EventList<> m_onAllObjectsGrabbed;  ///< One in each hand.
    EventList<> m_onAllObjectsReleased;
    EventList<> m_onSingleObjectGrabbed;
    bool m_branchOnCompletion = false;
    std::vector<StashedGrabbableData> m_grabbableObjects;

    int m_objectsGrabbed = 0;
    std::string m_previousGrabbableTag;  ///< Of the entry whose highlight was announced last.
};

}  // namespace orvex
