#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Turns the events of a shared clip into calls that each object wires for itself.
class AnimationEventRelay : public Component {
    DECLARE_TYPE(AnimationEventRelay, Component);

public:
    void Recycle() { m_recycleTriggered.Raise(); }
    void ResetText() { m_resetTextTriggered.Raise(); }
    void UpdateUi() { m_updateUiTriggered.Raise(); }
    void PlaySound() { m_playSoundTriggered.Raise(); }
    void ActivateObject() { m_activateObjectTriggered.Raise(); }
    void DeactivateObject() { m_deactivateObjectTriggered.Raise(); }

private:
    EventList<> m_recycleTriggered;
    EventList<> m_resetTextTriggered;
    EventList<> m_updateUiTriggered;
    EventList<> m_playSoundTriggered;
    EventList<> m_activateObjectTriggered;
    EventList<> m_deactivateObjectTriggered;
};

/// The same for a clip with one event.
class AnimationTriggerEvent : public Component {
    DECLARE_TYPE(AnimationTriggerEvent, Component);

public:
    void TriggerAnimationEvent() { m_animationEvent.Raise(); }

private:
    EventList<> m_animationEvent;
};

}  // namespace orvex
