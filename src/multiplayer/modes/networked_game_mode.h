#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/net/networked.h"
#include "engine/net/rpc.h"
#include "multiplayer/modes/scoreboard_state.h"
#include "multiplayer/modes/state_machine.h"

namespace orvex::Analytics::Events {
class MultiplayerGameEnd;
}

namespace orvex {

class Faction;
class NetworkBow;
class Player;
class NetworkPlayer;
class PlayerBoundary;
class Podium;
class SyncedScoreboard;
/// The arrows that a mode imposes on a bow; `NetworkBow` names it as its own.
struct NetworkBowConfig;

/// A game of the arena that the host of a session runs and every peer follows. The host writes a small state (the
/// previous and current game state, a state timer, a pending delayed change and eight player slots); every peer steps
/// the same hooks through a `StateMachine` each network tick, so that the host decides and the others present.
///
/// The base puts the starting players into the slots, teleports them into the arena and back, collects their
/// readiness, reacts to players leaving, ranks the final scores and feeds the scoreboards. A concrete mode registers
/// the state hooks in `OnCreate`, decides the transitions and supplies the scoreboard's state, the score progress,
/// the bows' arrows and the end-of-game analytics.
///
/// Every index that comes from state (a slot, a team id, a spectator id) is range-checked before use: a peer's state
/// may name a slot that this device's configuration does not have.
class NetworkedGameMode : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkedGameMode, NetworkBehaviour);

public:
    using PlayerRef = engine::net::PlayerRef;

    enum class GameState : std::int32_t {
        Inactive = 0,
        WaitingForPlayers = 1,
        StartGameSequence = 2,
        Playing = 3,
        PlayingScored = 4,  ///< Nothing enters it.
        GameOver = 5,
        GameOverScore = 6,
        AbortingPlayersDisconnected = 7,
        ReturnToLobby = 8,
        EndGame = 9,
        AbortingPlayersCheating = 10,
    };

    enum class PlayerState : std::int32_t { Invalid = 0, Ready = 1 };

    /// One slot of the arena, as it travels: 16 bytes.
    struct PlayerNetworkStruct {
        using IsNetworkRecord = void;
        PlayerRef m_playerRef;  ///< None for an empty slot.
        PlayerState m_state = PlayerState::Invalid;
        float m_score = 0;
        std::uint32_t m_isActive = 0;  ///< Its lowest byte: 1 for true. Read it through `IsActive`.

        bool IsActive() const { return (m_isActive & 0xff) != 0; }
        void SetActive(bool active) { m_isActive = active ? 1 : 0; }
    };
    static_assert(sizeof(PlayerNetworkStruct) == 16);

    /// What this device's scene says of one slot.
    struct PlayerData {
        DECLARE_RECORD(PlayerData);
        Ref<orvex::Faction> m_faction;
        Ref<Object> m_transform;                    ///< Where the slot's player is teleported.
        Ref<orvex::Podium> m_podium;                ///< Optional.
        std::vector<Ref<Object>> m_effects;         ///< Switched on for the winner.
        Ref<PlayerBoundary> m_localPlayerBoundary;  ///< Keeps the slot's player in place.
    };

    struct SpectatorData {
        DECLARE_RECORD(SpectatorData);
        Ref<Object> m_transform;  ///< A place to watch from.
        PlayerRef Player;         ///< Nothing assigns it yet.
    };

    /// One row of the final ranking.
    struct FinalScore {
        int m_index = 0;                           ///< The slot.
        const PlayerData* m_playerData = nullptr;  ///< That slot's configuration.
        PlayerNetworkStruct m_player;              ///< A copy of the slot.
    };

    static constexpr int kSlotCount = 8;

    /// The mode whose game runs, or none.
    static inline PerRun<Ref<NetworkedGameMode>> Current;
    static inline PerRun<Event<NetworkedGameMode&>> OnStartGame;
    static inline PerRun<Event<NetworkedGameMode&>> OnEndGame;

    // Replicated, written by the host only. A derived mode appends its own fields after these 37 words.

    engine::net::Networked<GameState> PreviousState{this, GameState::Inactive};
    engine::net::Networked<GameState> CurrentState{this, GameState::Inactive};
    /// The current state's timer; its remaining time is the countdown shown.
    engine::net::Networked<engine::net::TickTimer> Timer{this};
    /// A pending delayed change of state; not running when none is pending.
    engine::net::Networked<engine::net::TickTimer> Delay{this};
    engine::net::Networked<GameState> DelayedState{this, GameState::Inactive};
    engine::net::NetworkArray<PlayerNetworkStruct, kSlotCount> ActivePlayers{this};

    /// The class's name, for analytics: "AppleHeadGameMode" for the apple-head mode.
    const std::string& GameName() const { return m_gameName; }
    /// Real seconds since start-up when the game started.
    float GameStartTime() const { return m_gameStartTime; }
    /// The scoreboards that follow this mode; each adds itself when it is created.
    std::vector<Ref<SyncedScoreboard>>& Scoreboards() { return m_scoreboards; }
    const std::vector<PlayerData>& Players() const { return m_players; }
    /// The configured slot `index`, or null outside the configuration.
    const PlayerData* PlayerDataAt(int index) const;
    /// Slot `index` as it travels, or an empty slot for an index outside the eight.
    PlayerNetworkStruct SlotAt(int index) const;
    /// The `NetworkPlayer` of `player` on this peer, or null when the session holds none.
    NetworkPlayer* FindNetworkPlayer(PlayerRef player) const;

    /// The state timer's remaining seconds rounded up, at the host's tick of the state this peer holds; 0 while the
    /// timer is not running.
    int Countdown() const;

    // On the host.

    /// Changes the state when it differs from the current one; nothing elsewhere.
    void ServerSetState(GameState state);
    /// Enters `newState` after `delay` seconds, whatever the state is then, unless a later call or
    /// `ClearDelayedState` replaces it.
    void ServerDelaySetState(GameState newState, float delay);
    /// Drops a pending delayed change, as an abort must.
    void ClearDelayedState();
    /// Whether a delayed change is pending.
    bool HasDelayedState() const { return Delay.Get().IsRunning(); }
    /// Starts the state timer: `seconds` from the current tick.
    void ServerSetTimer(float seconds);
    /// Enters an abort state for `waitTime` seconds and drops any pending delayed change, which would undo it.
    void ServerAbort(GameState state, float waitTime);
    /// Starts a game with these players; called by the queue. The concrete mode does its own set-up, then calls this.
    virtual void StartGame(std::span<const PlayerRef> players);
    /// Ends the game; the concrete mode calls it last, from its end state.
    virtual void EndGame();
    /// Fills every slot from `players` (the rest empty) and gives each present player the slot's faction and this
    /// mode. Players beyond the configured slots take a slot but no faction. Returns the slots that got a player.
    virtual int AssignPlayers(std::span<const PlayerRef> players);
    virtual void UnassignPlayers();
    virtual void TeleportPlayersToArena();
    virtual void TeleportPlayersExit();
    /// On the host: the player is on its way to `area`, where its records may start anew.
    void ExpectArrival(NetworkPlayer& player, AreaType area);

    /// The ranking, highest score first, one row per configured slot.
    virtual std::vector<FinalScore> GetFinalScore() const;
    /// Which screen the scoreboards show.
    virtual ScoreboardState GetScoreboardState() const = 0;
    /// A slot's progress bar, 0 to 1.
    virtual float GetScoreboardProgress(const PlayerNetworkStruct& player) const = 0;
    /// True when the mode imposes an arrow configuration on the bows of its players.
    virtual bool TryGetBowConfig(const NetworkBow& bow, NetworkBowConfig& config) const = 0;
    virtual std::unique_ptr<Analytics::Events::MultiplayerGameEnd> CreateGameEndEvent() const = 0;
    void EmitEndGameEvent() const;

    /// Each slot, in order, with a player whose `NetworkPlayer` is in the session.
    void IterateActivePlayers(const std::function<void(int, const PlayerNetworkStruct&, NetworkPlayer&)>& action) const;
    /// Each slot, in order, with a player.
    void IterateActivePlayers(const std::function<void(int, const PlayerNetworkStruct&)>& action) const;

    // Remote calls. Teleports come from the host to one player; readiness from that player (or the host) to the host.

    void Teleport(const engine::net::RpcInfo& info, AreaType area);
    engine::net::Rpc<&NetworkedGameMode::Teleport> RpcTeleport{this, kFromHost, kToPlayer};
    void TeleportPlayer(const engine::net::RpcInfo& info, AreaType area, std::int32_t teamId);
    engine::net::Rpc<&NetworkedGameMode::TeleportPlayer> RpcTeleportPlayer{this, kFromHost, kToPlayer};
    void TeleportSpectator(const engine::net::RpcInfo& info, AreaType area, std::int32_t spectatorId);
    engine::net::Rpc<&NetworkedGameMode::TeleportSpectator> RpcTeleportSpectator{this, kFromHost, kToPlayer};
    /// Accepted only from the player named, or from the host, and only for a player of the session.
    void SetPlayerState(const engine::net::RpcInfo& info, PlayerRef player, PlayerState state);
    engine::net::Rpc<&NetworkedGameMode::SetPlayerState> RpcSetPlayerState{this, engine::net::RpcSources::All,
                                                                           engine::net::RpcTargets::StateAuthority};

protected:
    static constexpr auto kFromHost = engine::net::RpcSources::StateAuthority;
    static constexpr auto kToPlayer = engine::net::RpcTargets::All;

    StateMachine& States() { return m_stateMachine; }

    /// Sets the name; a concrete mode calls the base first, then registers its hooks.
    void OnCreate() override;
    void OnNetworkSpawned() override;
    /// Releases the processor lock and `Current`, should the session end mid-game.
    void OnNetworkDespawned(bool hasState) override;
    void OnDestroy() override;
    /// The delayed change (host), the state machine, then the scoreboards.
    void OnNetworkTick() override;

    /// On the host, when a player leaves the session.
    virtual void OnPlayerDisconnected(engine::net::Runner& runner, PlayerRef player);
    /// A player of a slot opened or closed a modal dialog. Nothing here.
    virtual void OnModalDialogStateChanged(NetworkPlayer& player, bool modalActive);

    bool m_endGameOnPlayerDisconnect = false;
    float m_waitTimePlayerDisconnected = 5;  ///< Seconds.
    float m_waitTimePlayerCheating = 5;      ///< Seconds.
    std::vector<PlayerData> m_players;       ///< At most eight; index = slot.
    std::vector<SpectatorData> m_spectators;

private:
    void HandlePlayerDisconnected(engine::net::Runner& runner, PlayerRef player);
    void ReleaseHighPerformance();
    /// Reports this device's player ready once the arena teleport has moved it.
    void OnTeleportCompleted();
    /// Releases what a running game holds on this device: the processor lock and `Current`.
    void ReleaseGame();
    /// Waits for `earlier`, then for the local rig's teleport under way, if any.
    Routine UntilTheRigIsFree(RoutineHandle earlier);
    /// Waits for `earlier`, the order back to the hall given before, and any teleport under way, then makes the
    /// arena teleport and reports Ready once it has moved.
    Routine TeleportIntoSlot(RoutineHandle earlier, AreaType area, Ref<Object> location);
    /// Waits for `earlier`, the arena teleport ordered before, and any teleport under way, then teleports the rig to
    /// `area`.
    Routine TeleportAfter(RoutineHandle earlier, AreaType area);
    /// The rig of this device's player in the session.
    Ref<Player> LocalRig() const;
    /// Whether a teleport that the host asks for stays in the session's own areas: one anywhere else would load
    /// that area over the hall, and the session with it. Counts a refusal when not.
    static bool IsSessionTeleport(const engine::net::RpcInfo& info, AreaType area);
    /// Where `player` arrives in `area` when that area spreads a session's players over spots; none otherwise.
    static Ref<Object> SpotFor(AreaType area, PlayerRef player);

    StateMachine m_stateMachine;
    std::string m_gameName;
    float m_gameStartTime = 0;
    std::vector<Ref<SyncedScoreboard>> m_scoreboards;
    bool m_holdsHighPerformance = false;
    RoutineHandle m_slotTeleport;
    RoutineHandle m_exitTeleport;
};

}  // namespace orvex
