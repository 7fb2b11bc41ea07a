#pragma once

#include <cstdint>
#include <vector>

#include "core/prelude.h"
#include "engine/net/networked.h"
#include "engine/net/rpc.h"

namespace engine {
class AudioSource;
class TextGraphic;
}  // namespace engine

namespace orvex {

class ISound;
class NetworkedGameMode;
class PlayerQueueItem;
class UILayoutEnabler;

/// The queue of an arena game, standing in the hall: players join and leave it with its buttons; once enough are
/// queued a short countdown runs, and at its end the first of them start the game mode while the others wait for the
/// next game. The host alone changes it; every peer shows the queued players, the countdown and whether a game runs.
class NetworkedGameModeQueue : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkedGameModeQueue, NetworkBehaviour);

public:
    using PlayerRef = engine::net::PlayerRef;

    enum class QueueState : std::int32_t { Queueing = 0, Countdown = 1, GameActive = 2 };

    static constexpr int kPlaces = 8;

    // Replicated, written by the host only.

    /// Filled from the front without gaps.
    engine::net::NetworkArray<PlayerRef, kPlaces> PlayersInQueue{this, &NetworkedGameModeQueue::OnPlayersChanged};
    engine::net::Networked<engine::net::TickTimer> CountdownTimer{this};
    engine::net::Networked<QueueState> CurrentQueueState{this, QueueState::Queueing,
                                                         &NetworkedGameModeQueue::OnQueueStateChanged};
    /// The countdown's remaining seconds, rounded up.
    engine::net::Networked<std::int32_t> CountdownTick{this, 0, &NetworkedGameModeQueue::OnCountdownTickChanged};

    /// Bound to the join and the leave button.
    void AddLocalPlayerToQueue();
    void RemoveLocalPlayerFromQueue();

    /// Queued players on the host.
    int PlayerCount() const { return m_playerCount; }
    int PlayersRequiredToStart() const { return m_playersRequiredToStart; }

    // Remote calls to the host, from the player named or from the host, for a player of the session.

    void AddPlayer(const engine::net::RpcInfo& info, PlayerRef player);
    engine::net::Rpc<&NetworkedGameModeQueue::AddPlayer> RPCAddPlayer{this, engine::net::RpcSources::All,
                                                                      engine::net::RpcTargets::StateAuthority};
    void RemovePlayer(const engine::net::RpcInfo& info, PlayerRef player);
    engine::net::Rpc<&NetworkedGameModeQueue::RemovePlayer> RPCRemovePlayer{this, engine::net::RpcSources::All,
                                                                            engine::net::RpcTargets::StateAuthority};

private:
    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnDestroy() override;
    void OnNetworkTick() override;

    /// On the host.
    void ModifyPlayerInQueue(PlayerRef player, bool add);
    void StartCountdownIfReady();
    void Unsubscribe();
    bool MayChange(const engine::net::RpcInfo& info, PlayerRef player) const;
    void OnPlayerDisconnected(engine::net::Runner& runner, PlayerRef player);
    void OnGameEnded(NetworkedGameMode& mode);

    // Every peer.
    void OnPlayersChanged();
    void OnQueueStateChanged();
    void OnCountdownTickChanged();
    void ShowState(QueueState state);

    Ref<NetworkedGameMode> m_networkedGameMode;
    std::int32_t m_playersRequiredToStart = 1;  ///< From 1 to the number of the mode's slots.
    float m_countdownTime = 3;                  ///< Seconds.
    Ref<engine::AudioSource> m_countdownTickAudio;
    Ref<ISound> m_countdownSound;
    Ref<Object> m_playerListHolder;
    Ref<Object> m_countdownHolder;
    Ref<Object> m_gameNotStartedHolder;
    Ref<Object> m_gameInProgressHolder;
    Ref<Object> m_joinButtonHolder;
    Ref<Object> m_leaveButtonHolder;
    Ref<UILayoutEnabler> m_uiLayoutEnabler;
    std::vector<Ref<engine::TextGraphic>> m_countdownText;
    std::vector<Ref<PlayerQueueItem>> m_queueItemVisuals;  ///< One per place.

    int m_playerCount = 0;
    QueueState m_localQueueState = QueueState::Queueing;
};

}  // namespace orvex
