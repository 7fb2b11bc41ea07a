#pragma once

#include <span>
#include <vector>

#include "core/prelude.h"
#include "engine/net/types.h"
#include "multiplayer/session/multiplayer_helper.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class DebugMenuStepper;

/// A developer panel that lists the lobby's sessions with a button to join each, says how this device is connected,
/// and connects or hosts with the player count of its stepper.
class DebugMenuLobby : public MultiplayerHelper {
    DECLARE_TYPE(DebugMenuLobby, MultiplayerHelper);

public:
    void AutoConnect() override;
    void AutoConnectPrivateMachine();
    void AutoConnectLocalNetwork() override;
    void HostPrivate() override;

    /// One row for each session, made from the row template under the content parent.
    void UpdateList(std::span<const engine::net::SessionInfo> sessions);
    /// Fills the status labels, whatever the start's outcome.
    void OnStartGame(bool success);
    void OnMaxPlayerValueChanged(float value);

private:
    void OnEnable() override;
    void OnDisable() override;
    void ConnectToListed(size_t index);
    /// The stepper shows the session manager's player count.
    void ShowPlayerCount();

    Ref<Object> m_lobbyTemplate;
    Ref<Object> m_content;
    Ref<TextGraphic> m_connectionType;
    Ref<TextGraphic> m_currentRoomName;
    Ref<TextGraphic> m_currentAppVersion;
    Ref<TextGraphic> m_isPublic;
    Ref<DebugMenuStepper> m_maxPlayers;

    std::vector<engine::net::SessionInfo> m_listed;  ///< What the rows connect to, in their order.
};

}  // namespace orvex
