/*
 * Passes reliable data that reaches the session's runner on to the sender's own PlayerData. The
 * component registers with the runner above it on start and leaves it on destroy. In between, each
 * arrival is looked up by sender in the ServerManager's player map, and one that leads to no
 * PlayerData is logged and counted as bad data instead of being handled.
 */
#include "multiplayer/players/player_data_receiver.h"

#include <fmt/format.h>

#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/player_data.h"
#include "multiplayer/players/refusal_log.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {

DESCRIBE_TYPE(PlayerDataReceiver) {}

void PlayerDataReceiver::OnStart() {
    // Inactive parents are searched too, so a runner whose object is switched off at this moment
    // is still found.
    m_runner = GetComponentInParent<engine::net::Runner>(Inactive::Include);
    if (m_runner) m_runner->AddCallbacks(*this);
}

void PlayerDataReceiver::OnDestroy() {
    if (m_runner) m_runner->RemoveCallbacks(*this);
}

void PlayerDataReceiver::OnReliableDataReceived(engine::net::Runner& runner, engine::net::PlayerRef player,
                                                std::span<const std::uint8_t> data) {
    const Ref<ServerManager> manager = ServerManager::Instance;
    Ref<orvex::PlayerData> playerData;
    if (manager) {
        const auto& players = manager->NetworkPlayers();
        const auto found = players.find(player);
        // An entry can hold a null player, so both the entry and its value are tested before the
        // component is asked for.
        if (found != players.end() && found->second) playerData = found->second->GetComponent<orvex::PlayerData>();
    }
    if (!playerData) {
        // Nothing of a player goes up before its object: a fair client sends its unlocks once that has come.
        RefusalLog::Shared().Refused(player, "an unlock upload before the player's object",
                                     fmt::format("did not find player:{}", player.raw));
        runner.CountRefusal(player, engine::net::RefusalReason::BadData);
        return;
    }
    playerData->OnWeaponsUnlockDataReceived(data);
}

}  // namespace orvex
