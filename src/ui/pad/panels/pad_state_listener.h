#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"
#include "ui/pad/panels/pad_panel_type.h"

namespace orvex {

class PadPullout;

/// Passes the pad's panel switches and notification changes on to content, while it is enabled.
class PadStateListener : public Component {
    DECLARE_TYPE(PadStateListener, Component);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPanelSwitched(PadPanelType type, PadPullout& pullout);
    void OnNotificationUpdated(PadPanelType type, bool pending);

    bool m_listenForSpecificPanel = false;
    bool m_listenForPanelClose = false;
    PadPanelType m_panelType = PadPanelType::Main;
    EventList<bool> m_onPanelSwitched;  ///< Whether that panel is now shown, or when listening for its close, hidden.
    EventList<> m_onNotificationUpdated;
};

}  // namespace orvex
