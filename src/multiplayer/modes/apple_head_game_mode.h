#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "core/types/slice_info.h"
#include "engine/localisation/localised_string.h"
#include "multiplayer/modes/networked_game_mode.h"
#include "multiplayer/weapons/network_bow.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class AppleHeadServerBoundary;
class FruitConfig;
class ISound;
class NetworkFruit;
class NetworkGrabbable;
class SyncedFruit;
class UnlockableList;

/// The arena's game for up to eight: one player, the carrier, wears an apple on the head and holds a shield; the others
/// hold bows and shoot at it. The carrier scores every tick; whoever cuts the apple becomes the carrier; the first
/// score above the winning score ends the game. The host runs every rule; every peer shows the messages, sounds, local
/// boundaries and winner effects.
class AppleHeadGameMode : public NetworkedGameMode {
    DECLARE_TYPE(AppleHeadGameMode, NetworkedGameMode);

public:
    // Replicated after the base's words.

    /// The carrier's slot; -1 for none.
    engine::net::Networked<std::int32_t> ActivePlayerIndex{this, 0};
    /// The podiums' lift during the start sequence.
    engine::net::Networked<engine::net::TickTimer> PodiumTimer{this};

    float WaitTimePodiumMovement() const { return m_waitTimePodiumMovement; }
    float MinScoreToWin() const { return m_minScoreToWin; }
    /// The carrier's slot, or an empty one when the index names none.
    PlayerNetworkStruct Carrier() const { return SlotAt(ActivePlayerIndex); }
    /// The apple on the carrier's head, on the host.
    Ref<SyncedFruit> CurrentApple() const { return m_currentApple; }

    void StartGame(std::span<const PlayerRef> players) override;
    void EndGame() override;
    int AssignPlayers(std::span<const PlayerRef> players) override;

    ScoreboardState GetScoreboardState() const override;
    float GetScoreboardProgress(const PlayerNetworkStruct& player) const override;
    bool TryGetBowConfig(const NetworkBow& bow, NetworkBowConfig& config) const override;
    std::unique_ptr<Analytics::Events::MultiplayerGameEnd> CreateGameEndEvent() const override;

    /// Cuts the current apple on behalf of the first slot, in slot order, that is not the carrier. For tools.
    void SliceCurrentApple();

    /// To every peer: the apple went from `carrier` to `shooter`, by a genuine shot or for a boundary breach.
    void AppleShot(const engine::net::RpcInfo& info, PlayerRef carrier, PlayerRef shooter, bool genuine);
    engine::net::Rpc<&AppleHeadGameMode::AppleShot> RpcAppleShot{this, kFromHost, engine::net::RpcTargets::All};

protected:
    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnNetworkTick() override;
    void OnPlayerDisconnected(engine::net::Runner& runner, PlayerRef player) override;
    void OnModalDialogStateChanged(NetworkPlayer& player, bool modalActive) override;

private:
    void RegisterHooks();

    // Host hooks.
    void OnWaitingForPlayersUpdate();
    void OnStartGameSequenceEnter(int from);
    void OnStartGameSequenceUpdate();
    void OnPlayingEnterHost(int from);
    void OnPlayingUpdate();
    void OnGameOverEnter(int from);
    void OnGameOverUpdate();
    void OnGameOverScoreUpdate();
    void OnReturnToLobbyUpdate();
    void OnAbortUpdate();
    void OnEndGameEnter(int from);
    void LogTheEnd() const;

    // Every peer's hooks.
    void SetLocalBoundaries(int from);
    void DisableLocalBoundaries(int to = 0);
    void OnGameOverScoreEnter(int from);
    void OnInactiveEnter(int from);

    void AssignGrabbables();
    Routine AssignGrabbablesAfterDelay();
    void DespawnAll();
    void DespawnApple();

    void OnAppleSliced(const SliceInfo& cut);
    void OnAppleDespawned(NetworkFruit& fruit);
    void WatchApple(SyncedFruit& apple);
    void OnPlayerLeftBoundary(PlayerRef player);
    /// A cut of the apple by the mode, on behalf of `cutter`, which the apple's own checks do not refuse.
    void SliceAppleFor(PlayerRef cutter);
    SliceInfo MakeCut(PlayerRef cutter) const;
    void AbortForCheating();
    /// The slot of `player`, or -1.
    int SlotOf(PlayerRef player) const;
    void SetCarrierSlot(int slot);
    void SetEffects(bool active, int slot = -1);
    void PlayCountdownTick(const Ref<ISound>& sound);

    Ref<FruitConfig> m_fruitConfig;
    Ref<NetworkGrabbable> m_shieldTemplate;
    Ref<UnlockableList> m_unlockableListBows;
    NetworkBowConfig m_bowConfig;
    float m_minScoreToWin = 30;
    float m_scoreSpeed = 3;                     ///< Points a second.
    float m_waitTimeBeforeStartSequence = 1.5;  ///< Seconds, as are the rest.
    float m_waitTimePodiumMovement = 4;
    float m_waitTimeStartGame = 3;
    float m_waitTimeGameOver = 3;
    float m_waitTimeGameOverScore = 5;
    float m_waitTimeReturnToLobby = 5;
    Ref<Object> m_playerTextHolder;
    Ref<engine::TextGraphic> m_playerTextName;
    Ref<Object> m_cheatingMessageTextHolder;
    Ref<engine::TextGraphic> m_playerTextNameAppleGiven;
    Ref<engine::TextGraphic> m_playerOutOfBoundText;
    LocalisedString m_playerOutOfBoundLocalizedString;  ///< "{0}" is the offender's name.
    Ref<Object> m_gameOverEffect;
    Ref<ISound> m_countDownSound;
    Ref<ISound> m_countDownReturnToLobbySound;
    Ref<ISound> m_appleGetSound;
    Ref<ISound> m_appleLoseSound;
    Ref<ISound> m_appleShotSound;

    Ref<AppleHeadServerBoundary> m_appleHeadServerBoundary;
    Ref<SyncedFruit> m_currentApple;
    PlayerRef m_playerOutOfBoundSlice;
    /// While the apple is handed on from a player who leaves the session.
    PlayerRef m_leavingPlayer;
    /// What the mode last handed each player.
    struct HandedGrabbable {
        Ref<NetworkGrabbable> m_grabbable;
        bool m_isShield = false;
    };
    std::map<PlayerRef, HandedGrabbable> m_playersLastUsedGrabbable;
    std::map<PlayerRef, int> m_analyticsApplesShot;
    int m_lastCountdown = -1;
    RoutineHandle m_delayedAssignment;
};

}  // namespace orvex
