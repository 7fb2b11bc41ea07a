/*
 * Passes a request to leave on to the shared MultiplayerManager with the configured destination;
 * without a manager the request is ignored.
 */
#include "multiplayer/pad/player_pad_network_helper.h"

#include "multiplayer/session/multiplayer_manager.h"

namespace orvex {

DESCRIBE_TYPE(PlayerPadNetworkHelper) {
    FIELD(m_disconnectAreaDestination);
    OPERATION(Disconnect);
}

void PlayerPadNetworkHelper::Disconnect() {
    const Ref<MultiplayerManager>& manager = MultiplayerManager::Instance;
    if (manager && !manager->IsConnectingOrDisconnecting()) manager->Disconnect(m_disconnectAreaDestination);
}

}  // namespace orvex
