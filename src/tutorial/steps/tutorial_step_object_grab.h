#pragma once

#include <vector>

#include "tutorial/tutorial_step.h"

namespace orvex {

class Grabbable;

/// Done when each of some objects has been grabbed, or let go.
class TutorialStepObjectGrab : public TutorialStep {
    DECLARE_TYPE(TutorialStepObjectGrab, TutorialStep);

public:
    struct Data {
        DECLARE_RECORD(Data);

        bool Matches(const Grabbable& grabbable) const;

        Ref<Grabbable> m_grabbable;
        std::string m_grabbableTag;  ///< Accepts any object with that tag too.
        EventList<> m_onPulled;      ///< Only for `m_grabbable` itself.
        EventList<> m_onGrabbed;

        bool m_wasGrabbed = false;
        bool m_wasReleased = false;  ///< A pull counts too.
    };

    void StartStep() override;
    void Complete() override;
    void Abandon() override;

    std::vector<Data> m_objects;

private:
    void OnFrame() override { IsComplete = m_completeOnRelease ? m_allObjectsReleased : m_allObjectsGrabbed; }
    void OnDisable() override;

    void OnGrabbed(Grabbable& grabbable);
    void OnReleased(const Grabbable& grabbable);
    void OnPulled(const Grabbable& grabbable);
    void NoteGrab(Data& entry);
    void SetHandSwapping(bool enabled) const;

    bool m_completeOnRelease = false;
    bool m_lockGrabbableToHandOnGrab = false;
    bool m_disableHandSwapping = false;

    bool m_allObjectsGrabbed = false;
    bool m_allObjectsReleased = false;
    std::vector<Ref<Grabbable>> m_lockedToHand;
};

}  // namespace orvex
