#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace orvex {

/// Passes on the opposite of each new value of the toggle on its object.
class InvertedToggleEvent : public Component {
    DECLARE_TYPE(InvertedToggleEvent, Component);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnValueChanged(bool isOn) { m_onValueChangedInverse.Raise(!isOn); }

    EventList<bool> m_onValueChangedInverse;
    Ref<Toggle> m_toggle;
};

/// Splits a toggle's changes into an event for on and one for off.
class UIToggleManualEvents : public Component {
    DECLARE_TYPE(UIToggleManualEvents, Component);

public:
    void OnValueChanged(bool isOn) { (isOn ? m_onToggleOn : m_onToggleOff).Raise(); }

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Toggle> m_toggle;
    bool m_useUpdateToTrackEvents = false;  ///< Looks in every frame, and so sees silent changes too.
    EventList<> m_onToggleOn;
    EventList<> m_onToggleOff;
    bool m_previousToggleValue = false;
};

}  // namespace orvex
