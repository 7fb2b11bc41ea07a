#include "multiplayer/session/player_board.h"

#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/player_board_item.h"
#include "multiplayer/session/server_manager.h"
#include "ui/kit/ui_layout_enabler.h"

namespace orvex {

DESCRIBE_TYPE(PlayerBoard) {
    FIELD(m_content).Required();
    FIELD(m_playerBoardItem).Required();
    FIELD(m_uiLayoutEnabler);
}

namespace {

constexpr float kUpdateDelay = 1;
constexpr float kLayoutTime = 0.2f;

}  // namespace

void PlayerBoard::OnEnable() {
    ServerManager::OnStartGame->Subscribe(this, &PlayerBoard::OnStartGame);
    ServerManager::OnPlayerConnected->Subscribe(this, &PlayerBoard::OnPlayerChanged);
    ServerManager::OnPlayerDisconnected->Subscribe(this, &PlayerBoard::OnPlayerChanged);
    Restart();
}

void PlayerBoard::OnDisable() {
    m_update.Stop();
    Unsubscribe();
}

void PlayerBoard::OnDestroy() {
    for (const auto& [player, row] : m_players) {
        if (row) row->Uninitialize();
    }
}

void PlayerBoard::Unsubscribe() {
    ServerManager::OnStartGame->Unsubscribe(this, &PlayerBoard::OnStartGame);
    ServerManager::OnPlayerConnected->Unsubscribe(this, &PlayerBoard::OnPlayerChanged);
    ServerManager::OnPlayerDisconnected->Unsubscribe(this, &PlayerBoard::OnPlayerChanged);
}

void PlayerBoard::OnStartGame(bool /*started*/) { Restart(); }

void PlayerBoard::OnPlayerChanged(engine::net::Runner& /*runner*/, engine::net::PlayerRef /*player*/) { Restart(); }

void PlayerBoard::Restart() {
    m_update.Stop();
    m_update = StartRoutine(UpdateAfter(kUpdateDelay));
}

Routine PlayerBoard::UpdateAfter(float seconds) {
    co_await Seconds(seconds);
    UpdateList();
}

void PlayerBoard::UpdateList() {
    const ServerManager* manager = ServerManager::Instance.Get();
    const engine::net::Runner* runner = manager ? manager->Runner() : nullptr;
    if (!m_playerBoardItem || !runner) return;
    if (m_uiLayoutEnabler) m_uiLayoutEnabler->EnableLayout();

    const std::vector<engine::net::PlayerRef> active = runner->ActivePlayers();
    for (auto row = m_players.begin(); row != m_players.end();) {
        if (std::ranges::find(active, row->first) != active.end()) {
            ++row;
            continue;
        }
        if (row->second) {
            row->second->Uninitialize();
            Destroy(row->second->Owner());
        }
        row = m_players.erase(row);
    }
    for (const engine::net::PlayerRef player : active) {
        if (m_players.contains(player)) continue;
        const engine::net::NetworkObject* object = runner->GetPlayerObject(player);
        NetworkPlayer* networkPlayer = object ? object->Owner().GetComponent<NetworkPlayer>().Get() : nullptr;
        if (!networkPlayer) continue;
        // Its name has yet to come: look again in a while.
        if (networkPlayer->PlayerName.Get().ToString().empty()) return Restart();
        PlayerBoardItem& row = Instantiate(*m_playerBoardItem, m_content.Get());
        m_players[player] = &row;
        row.Initialise(*networkPlayer);
    }
    if (m_uiLayoutEnabler) m_uiLayoutEnabler->DisableLayoutAfterDelay(kLayoutTime);
}

}  // namespace orvex
