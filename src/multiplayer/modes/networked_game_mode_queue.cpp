/*
 * Runs the queue on the host as a cycle: Queueing becomes Countdown once enough places are filled,
 * Countdown becomes GameActive when its timer expires, and the mode's OnEndGame event leads back
 * to Queueing. Button presses travel as remote calls and, like disconnects, end in
 * ModifyPlayerInQueue, which rewrites the replicated places and tests whether a countdown may
 * start. On each peer the change callbacks of the replicated fields redraw rows, panels and
 * countdown text. m_playerCount is the host's own tally and is not replicated, so code that edits
 * the places must keep it in step.
 */
#include "multiplayer/modes/networked_game_mode_queue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "engine/audio/audio_source.h"
#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "engine/text/text_graphic.h"
#include "multiplayer/modes/networked_game_mode.h"
#include "multiplayer/modes/player_queue_item.h"
#include "multiplayer/session/server_manager.h"
#include "ui/kit/ui_layout_enabler.h"

namespace orvex {

using engine::net::PlayerRef;
using engine::net::TickTimer;

DESCRIBE_TYPE(NetworkedGameModeQueue) {
    FIELD(m_networkedGameMode).Required();
    FIELD(m_playersRequiredToStart);
    FIELD(m_countdownTime);
    FIELD(m_countdownTickAudio);
    FIELD(m_countdownSound);
    FIELD(m_playerListHolder);
    FIELD(m_countdownHolder);
    FIELD(m_gameNotStartedHolder);
    FIELD(m_gameInProgressHolder);
    FIELD(m_joinButtonHolder);
    FIELD(m_leaveButtonHolder);
    FIELD(m_uiLayoutEnabler);
    FIELD(m_countdownText);
    FIELD(m_queueItemVisuals);
    OPERATION(AddLocalPlayerToQueue);
    OPERATION(RemoveLocalPlayerFromQueue);
}

void NetworkedGameModeQueue::OnCreate() {
    // A game of more players than its arena has slots would start some who have no place to be teleported to.
    const int slots = m_networkedGameMode ? static_cast<int>(m_networkedGameMode->Players().size()) : kPlaces;
    // The lower bound of 1 also covers a mode configured without slots. With 4 slots a setting of
    // 6 becomes 4, and a setting of 0 becomes 1.
    const int most = std::clamp(slots, 1, kPlaces);
    if (m_playersRequiredToStart < 1 || m_playersRequiredToStart > most) {
        Logging::LogError("A queue starts a game with 1 to " + std::to_string(most) + " players, as its arena has " +
                              std::to_string(slots) + " slots, not with " + std::to_string(m_playersRequiredToStart),
                          this);
        m_playersRequiredToStart = std::clamp(m_playersRequiredToStart, 1, most);
    }
}

void NetworkedGameModeQueue::OnNetworkSpawned() {
    m_playerCount = 0;
    if (HasStateAuthority()) {
        ServerManager::OnPlayerDisconnected->Subscribe(this, &NetworkedGameModeQueue::OnPlayerDisconnected);
        NetworkedGameMode::OnEndGame->Subscribe(this, &NetworkedGameModeQueue::OnGameEnded);
        for (int i = 0; i < kPlaces; ++i) {
            if (!PlayersInQueue[i].IsNone()) ++m_playerCount;
        }
    }
    // A peer that arrives late shows what is queued already.
    m_localQueueState = CurrentQueueState;
    // ShowState is called directly because OnQueueStateChanged would also play the countdown
    // sound, which belongs to the moment of change and not to a late arrival.
    ShowState(m_localQueueState);
    OnPlayersChanged();
}

void NetworkedGameModeQueue::OnNetworkDespawned(bool /*hasState*/) { Unsubscribe(); }

void NetworkedGameModeQueue::OnDestroy() { Unsubscribe(); }

void NetworkedGameModeQueue::Unsubscribe() {
    ServerManager::OnPlayerDisconnected->Unsubscribe(this, &NetworkedGameModeQueue::OnPlayerDisconnected);
    NetworkedGameMode::OnEndGame->Unsubscribe(this, &NetworkedGameModeQueue::OnGameEnded);
}

// Joining and leaving.

void NetworkedGameModeQueue::AddLocalPlayerToQueue() {
    if (IsSpawned()) RPCAddPlayer(Runner().LocalPlayer());
}

void NetworkedGameModeQueue::RemoveLocalPlayerFromQueue() {
    if (IsSpawned()) RPCRemovePlayer(Runner().LocalPlayer());
}

bool NetworkedGameModeQueue::MayChange(const engine::net::RpcInfo& info, PlayerRef player) const {
    // A peer queues only its own player, and the host only players of the session: a made-up one would hold a place
    // for good and start a game that cannot run.
    const bool fromHost = info.source == Runner().LocalPlayer();
    if ((fromHost || info.source == player) && Runner().IsPlayerValid(player)) return true;
    Logging::LogWarning("Refused player " + std::to_string(info.source.raw) + "'s change to the queue for player " +
                            std::to_string(player.raw),
                        this);
    return false;
}

void NetworkedGameModeQueue::AddPlayer(const engine::net::RpcInfo& info, PlayerRef player) {
    if (MayChange(info, player)) ModifyPlayerInQueue(player, true);
}

void NetworkedGameModeQueue::RemovePlayer(const engine::net::RpcInfo& info, PlayerRef player) {
    // A player who has left the session may still be taken out.
    const bool fromHost = info.source == Runner().LocalPlayer();
    if (fromHost || info.source == player) {
        ModifyPlayerInQueue(player, false);
    } else {
        // MayChange cannot return true here, as the sender is neither the host nor the player
        // named; the call is made only for its warning.
        MayChange(info, player);
    }
}

void NetworkedGameModeQueue::OnPlayerDisconnected(engine::net::Runner& runner, PlayerRef player) {
    if (!IsSpawned() || &runner != &Runner() || !HasStateAuthority()) return;
    ModifyPlayerInQueue(player, false);
}

// Adding scans from the front and stops at the first empty place, so the test for a duplicate
// relies on there being no gaps. A player already queued, a none reference and a ninth player all
// leave the queue unchanged.
void NetworkedGameModeQueue::ModifyPlayerInQueue(PlayerRef player, bool add) {
    if (!HasStateAuthority()) return;
    if (add) {
        for (int i = 0; i < kPlaces; ++i) {
            const PlayerRef place = PlayersInQueue[i];
            if (place == player) break;
            if (place.IsNone()) {
                PlayersInQueue.Set(i, player);
                ++m_playerCount;
                break;
            }
        }
    } else {
        for (int i = 0; i < kPlaces; ++i) {
            if (player.IsNone() || PlayersInQueue[i] != player) continue;
            PlayersInQueue.Set(i, PlayerRef{});
            --m_playerCount;
            break;
        }
        // Closes the gap while keeping the order: A, B, C without B is collected as A, C, the
        // places are emptied, and the nested calls put A in place 0 and C in place 1. The count
        // restarts at 0 because each nested add raises it again.
        std::vector<PlayerRef> remaining;
        for (int i = 0; i < kPlaces; ++i) {
            if (!PlayersInQueue[i].IsNone()) remaining.push_back(PlayersInQueue[i]);
            PlayersInQueue.Set(i, PlayerRef{});
        }
        m_playerCount = 0;
        for (const PlayerRef each : remaining) ModifyPlayerInQueue(each, true);
    }
    // A join during Countdown does not restart the timer, and one during GameActive waits for
    // OnGameEnded to make this test.
    if (CurrentQueueState.Get() == QueueState::Queueing) StartCountdownIfReady();
}

void NetworkedGameModeQueue::StartCountdownIfReady() {
    if (m_playerCount < m_playersRequiredToStart) return;
    CountdownTimer = TickTimer::FromSeconds(Runner().CurrentTick(), Runner().TickRate(), m_countdownTime);
    CurrentQueueState = QueueState::Countdown;
}

void NetworkedGameModeQueue::OnGameEnded(NetworkedGameMode& mode) {
    if (!IsSpawned() || !HasStateAuthority() || !mode.IsSpawned() || &mode.Runner() != &Runner()) return;
    // Queueing has to be set first: StartCountdownIfReady may replace it with Countdown at once
    // when enough players waited through the game, and the reverse order would overwrite that.
    CurrentQueueState = QueueState::Queueing;
    StartCountdownIfReady();
}

// The host's countdown.

void NetworkedGameModeQueue::OnNetworkTick() {
    if (!HasStateAuthority() || CurrentQueueState.Get() != QueueState::Countdown) return;
    const TickTimer timer = CountdownTimer;
    const engine::net::Tick now = Runner().CurrentTick();
    // Rounding up shows 3 for 2.4 seconds left and 1 for the whole last second; a timer that is
    // not running counts as 0.
    const int tick = timer.IsRunning() ? static_cast<int>(std::ceil(timer.RemainingTime(now, Runner().TickRate()))) : 0;
    if (tick != CountdownTick.Get()) CountdownTick = tick;
    // Tested before the expiry, so a player leaving just before the end returns the queue to
    // Queueing rather than starting a game short of players. The next countdown gets a full new
    // timer.
    if (m_playerCount < m_playersRequiredToStart) {
        CurrentQueueState = QueueState::Queueing;
        return;
    }
    if (!timer.Expired(now)) return;
    std::vector<PlayerRef> waiting;
    std::vector<PlayerRef> starting;
    // The queue has no gaps and the count was just checked, so every starting place holds a
    // player. With 5 queued and 2 required, places 0 and 1 start and places 2 to 4 wait.
    for (int i = 0; i < kPlaces; ++i) {
        const PlayerRef place = PlayersInQueue[i];
        if (i < m_playersRequiredToStart) {
            starting.push_back(place);
        } else if (!place.IsNone()) {
            waiting.push_back(place);
        }
    }
    if (m_networkedGameMode) m_networkedGameMode->StartGame(starting);
    CurrentQueueState = QueueState::GameActive;
    // The waiting players move up to the front in their old order. The state is already
    // GameActive, so adding them back starts no countdown however many they are.
    for (int i = 0; i < kPlaces; ++i) PlayersInQueue.Set(i, PlayerRef{});
    m_playerCount = 0;
    for (const PlayerRef each : waiting) ModifyPlayerInQueue(each, true);
}

// What every peer shows.

void NetworkedGameModeQueue::OnPlayersChanged() {
    if (m_uiLayoutEnabler) m_uiLayoutEnabler->EnableLayout();
    for (int i = 0; i < kPlaces && i < static_cast<int>(m_queueItemVisuals.size()); ++i) {
        const Ref<PlayerQueueItem>& row = m_queueItemVisuals[static_cast<std::size_t>(i)];
        if (!row) continue;
        const PlayerRef player = PlayersInQueue[i];
        // An empty place only hides its row; the old name stays in it until SetPlayerInfo
        // overwrites it for the next player.
        row->Owner().SetActive(!player.IsNone());
        if (!player.IsNone()) row->SetPlayerInfo(Runner(), player);
    }
    if (m_uiLayoutEnabler) m_uiLayoutEnabler->DisableLayoutAfterDelay(0.2f);
}

void NetworkedGameModeQueue::OnQueueStateChanged() {
    m_localQueueState = CurrentQueueState;
    ShowState(m_localQueueState);
    if (m_localQueueState == QueueState::Countdown && m_countdownSound)
        m_countdownSound->Play(AudioManager::Instance(), Owner().Position());
}

void NetworkedGameModeQueue::ShowState(QueueState state) {
    const auto show = [](const Ref<Object>& holder, bool active) {
        if (holder) holder->SetActive(active);
    };
    show(m_playerListHolder, true);
    show(m_joinButtonHolder, true);
    show(m_leaveButtonHolder, state != QueueState::Countdown);
    show(m_countdownHolder, state == QueueState::Countdown);
    show(m_gameNotStartedHolder, state == QueueState::Queueing);
    show(m_gameInProgressHolder, state == QueueState::GameActive);
}

void NetworkedGameModeQueue::OnCountdownTickChanged() {
    if (CurrentQueueState.Get() != QueueState::Countdown) return;
    // Covers a tick callback that runs before OnQueueStateChanged: m_localQueueState still holds
    // the state shown last, so the countdown panel is opened here.
    if (m_localQueueState != QueueState::Countdown) {
        if (m_playerListHolder) m_playerListHolder->SetActive(false);
        if (m_countdownHolder) m_countdownHolder->SetActive(true);
        m_localQueueState = QueueState::Countdown;
    }
    const std::string shown = std::to_string(CountdownTick.Get());
    for (const Ref<engine::TextGraphic>& text : m_countdownText) {
        if (text) text->SetText(shown);
    }
    if (m_countdownTickAudio) m_countdownTickAudio->Play();
}

}  // namespace orvex
