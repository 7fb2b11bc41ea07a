#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex::Platform {

/// Passes the application's pauses and resumes on to authored event lists.
class ApplicationStateChangeListener : public Component {
    DECLARE_TYPE(ApplicationStateChangeListener, Component);

private:
    void OnCreate() override;
    void OnApplicationStateChanged(bool isPaused);

    bool m_onlyTriggerEventsWhileActive = false;
    EventList<bool> m_onApplicationStateChange;  ///< With whether it is paused.
    EventList<> m_onApplicationResumed;
    EventList<> m_onApplicationPaused;
};

}  // namespace orvex::Platform
