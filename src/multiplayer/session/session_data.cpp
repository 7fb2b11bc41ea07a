/*
 * Keeps the mute and ignore tables, giving each joining player a false entry in both and passing
 * changes to that table's subscribers.
 */
#include "multiplayer/session/session_data.h"

#include "multiplayer/session/server_manager.h"

namespace orvex {

void SessionData::Initialize() {
    Instance = this;
    ServerManager::OnPlayerConnected->Subscribe(this, &SessionData::OnPlayerJoined);
}

void SessionData::Uninitialize() {
    if (Instance == this) Instance = nullptr;
    ServerManager::OnPlayerConnected->Unsubscribe(this, &SessionData::OnPlayerJoined);
}

void SessionData::OnPlayerJoined(engine::net::Runner& /*runner*/, PlayerRef player) {
    Set(player, false, m_playersIgnored, m_playersIgnoredDelegate);
    Set(player, false, m_playersMuted, m_playersMutedDelegate);
}

// A missing entry differs from false: the first false is stored and told, a second one is not.
void SessionData::Set(PlayerRef player, bool value, PlayerTable& table, PlayerTableCallback& subscribers) {
    const auto found = table.find(player);
    if (found != table.end() && found->second == value) return;
    table[player] = value;
    subscribers.Raise(table);
}

}  // namespace orvex
