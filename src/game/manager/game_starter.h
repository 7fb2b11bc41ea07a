#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Lets an event list start the current game, and tells another when the game refuses.
class GameStarter : public Component {
    DECLARE_TYPE(GameStarter, Component);

public:
    /// `context` tells analytics what the player did.
    void StartGame(const std::string& context);

private:
    Routine ReportFailure();

    float m_onFailStartGameDelay = 1;  ///< Seconds.
    bool m_onFailStartCheckPlayerIsAround = false;
    float m_playerAroundDistance = 5;  ///< Metres to the head.
    EventList<> m_onFailStartGame;
};

}  // namespace orvex
