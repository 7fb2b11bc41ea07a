#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

/// A floating developer panel with a message line. It is its own object: turning it on puts it in front of the
/// player's head.
class DebugMenuDisplay : public Component {
    DECLARE_TYPE(DebugMenuDisplay, Component);

public:
    void ToggleDebugMenu();
    void TurnOnDebugMenu();
    /// Shows the text until `m_timeBeforeMessageDisappear` seconds of game time after the last message.
    void ShowDebugMessage(const std::string& message);
    /// Places an open panel again at that distance.
    void SetDistanceFromPlayer(float metres);

private:
    Routine HideMessage();

    float m_distanceFromPlayer = 1;  ///< Metres in front of the head.
    float m_heightOffSet = 0;        ///< Metres above the head.
    Ref<TextGraphic> m_debugMessage;
    float m_timeBeforeMessageDisappear = 2;  ///< Seconds.
    RoutineHandle m_hideMessage;
};

}  // namespace orvex
