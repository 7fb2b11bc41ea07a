/*
 * Keeps one row per active player by comparing the runner's player list with the rows already
 * made. Events never touch the rows directly: they restart a one-second timer, and the pass that
 * follows removes stale rows, refreshes names and adds new rows. While a player's object or name
 * is missing, each pass schedules the next one. Rows hold subscriptions of their own, so the board
 * uninitializes them before it lets them go.
 */
#include "multiplayer/session/player_board.h"

#include <algorithm>

#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/scene/time.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/player_board_item.h"
#include "multiplayer/session/server_manager.h"
#include "ui/kit/ui_layout_enabler.h"

namespace orvex {

DESCRIBE_TYPE(PlayerBoard) {
    FIELD(m_content).Required();
    FIELD(m_playerBoardItem).Required();
    FIELD(m_uiLayoutEnabler);
    FIELD(m_namelessWait);
}

namespace {

constexpr float kUpdateDelay = 1;
constexpr float kLayoutTime = 0.2f;

}  // namespace

void PlayerBoard::OnEnable() {
    ServerManager::OnStartGame->Subscribe(this, &PlayerBoard::OnStartGame);
    ServerManager::OnPlayerConnected->Subscribe(this, &PlayerBoard::OnPlayerChanged);
    ServerManager::OnPlayerDisconnected->Subscribe(this, &PlayerBoard::OnPlayerChanged);
    NetworkPlayer::OnAnyNameChanged->Subscribe(this, &PlayerBoard::OnNameChanged);
    Restart();
}

// The rows and their subscriptions stay while the board is disabled; enabling it schedules a pass
// that brings them up to date.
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
    NetworkPlayer::OnAnyNameChanged->Unsubscribe(this, &PlayerBoard::OnNameChanged);
}

void PlayerBoard::OnStartGame(bool /*started*/) { Restart(); }

void PlayerBoard::OnPlayerChanged(engine::net::Runner& /*runner*/, engine::net::PlayerRef /*player*/) { Restart(); }

void PlayerBoard::OnNameChanged(NetworkPlayer& /*player*/) { Restart(); }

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
    // Without a runner the rows stay as they are and no further pass is scheduled; the next event
    // or enabling does that.
    if (!m_playerBoardItem || !runner) return;
    if (m_uiLayoutEnabler) m_uiLayoutEnabler->EnableLayout();

    const std::vector<engine::net::PlayerRef> active = runner->ActivePlayers();
    const auto isActive = [&](engine::net::PlayerRef player) {
        return std::ranges::find(active, player) != active.end();
    };
    const auto playerOf = [&](engine::net::PlayerRef player) -> NetworkPlayer* {
        const engine::net::NetworkObject* object = runner->GetPlayerObject(player);
        return object ? object->Owner().GetComponent<NetworkPlayer>().Get() : nullptr;
    };
    // A row goes with its player, and with its player's object: the next session numbers its players from 1 again.
    for (auto row = m_players.begin(); row != m_players.end();) {
        // Comparing the player number alone would keep a row bound to an earlier object when the
        // number is used again.
        if (isActive(row->first) && row->second && row->second->ListedPlayer() == playerOf(row->first)) {
            ++row;
            continue;
        }
        if (row->second) {
            row->second->Uninitialize();
            Destroy(row->second->Owner());
        }
        row = m_players.erase(row);
    }
    // Forgetting players who left makes the wait start anew for a later player with the same
    // number.
    std::erase_if(m_namelessSince, [&](const auto& entry) { return !isActive(entry.first); });

    // Each player is listed on its own: one whose object or name is still on its way holds up nobody else.
    bool waiting = false;
    const double now = engine::Time::PreciseUnscaledNow();
    for (const engine::net::PlayerRef player : active) {
        if (const auto row = m_players.find(player); row != m_players.end()) {
            // A row under a placeholder keeps the passes going until the real name arrives.
            if (row->second && !row->second->ShowName()) waiting = true;
            continue;
        }
        NetworkPlayer* networkPlayer = playerOf(player);
        if (!networkPlayer) {
            waiting = true;
            continue;
        }
        if (networkPlayer->PlainName().empty()) {
            // try_emplace keeps the first time seen, so later passes measure from there. With a
            // wait of 20, a player first seen nameless at 100 is skipped at 110 and listed at 120.
            const double since = m_namelessSince.try_emplace(player, now).first->second;
            waiting = true;
            if (now - since < m_namelessWait) continue;
        }
        PlayerBoardItem& row = Instantiate(*m_playerBoardItem, m_content.Get());
        m_players[player] = &row;
        row.Initialise(*networkPlayer);
    }
    if (waiting) Restart();
    if (m_uiLayoutEnabler) m_uiLayoutEnabler->DisableLayoutAfterDelay(kLayoutTime);
}

}  // namespace orvex
