#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "engine/net/runner.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"
#include "platform/session.h"

namespace orvex {

class NetworkPlayer;
class NetworkSession;
class Recorder;

/// Owns this device's online session: makes the runner, logs in to the lobby, starts a session as host, as client or
/// as either, spawns on the host the session object and one player object for each player who joins, passes the
/// runner's input poll to the local input handler, watches every frame whether the host's state still comes, and ends
/// the session. What the player sees of all this is `MultiplayerManager`'s.
class ServerManager : public Component, public engine::net::INetworkRunnerCallbacks, public Platform::ISession {
    DECLARE_TYPE(ServerManager, Component, INetworkRunnerCallbacks, ISession);

public:
    using ShutdownReason = engine::net::ShutdownReason;
    using StartMode = engine::net::StartMode;
    using PlayerRef = engine::net::PlayerRef;
    using NetRunner = engine::net::Runner;
    using SessionInfo = engine::net::SessionInfo;

    /// The lobby in which every login and every session start is made.
    static constexpr std::string_view s_sessionLobbyName = "PublicLobby";

    static inline PerRun<Ref<ServerManager>> Instance;

    /// At every input poll of the runner: the local input handler fills the input.
    static inline PerRun<Event<NetRunner&, engine::net::NetworkInput&>> OnInputCollect;
    // The session's events that the rest of the game hears too: they are the platform's, under the same names.
    static inline auto& OnPlayerConnected = Platform::Session::OnPlayerConnected;
    static inline auto& OnPlayerDisconnected = Platform::Session::OnPlayerDisconnected;
    static inline PerRun<Event<std::span<const SessionInfo>>> OnSessionsUpdated;
    static inline auto& OnStartGame = Platform::Session::OnStartGame;
    static inline auto& OnSessionEnded = Platform::Session::OnSessionEnded;
    /// True when the host's state stops coming for longer than the unresponsive gap; false when it comes again.
    static inline PerRun<Event<bool>> OnServerUnresponsive;
    /// Once a session, when the host's state has not come for the connection's time-out.
    static inline PerRun<Event<>> OnServerTimeout;

    /// Logs in to the lobby and waits for its first list of sessions. False when the lobby refused.
    Task<bool> Login();
    void LoginSync();
    /// Shuts the runner down, which ends the session with `Ok`.
    Task<void> Logout();
    Task<void> Leave();

    /// `Ok` once the session runs. Without a room name: any open public session (or, hosting, a new one). Without a
    /// region the configured one; an empty one lets the lobby choose.
    Task<ShutdownReason> StartGame(StartMode mode, std::optional<std::string> roomName, bool isPublic,
                                   std::optional<std::string> region);
    Task<ShutdownReason> HostOrJoinAny(std::optional<std::string> roomName, bool isPublic,
                                       std::optional<std::string> region);
    Task<ShutdownReason> Join(std::optional<std::string> roomName, bool isPublic, std::optional<std::string> region);
    /// The session's name once it runs; nothing when it could not start.
    Task<std::optional<std::string>> Host(std::optional<std::string> roomName, bool isPublic,
                                          std::optional<std::string> region);

    /// A private room's code: 1 to 6 decimal digits without leading zeros, from the system's random source.
    static std::string GenerateInviteCode();

    /// Called by each networked player, on every peer, when it is spawned and despawned.
    void NetworkPlayerSpawned(PlayerRef player, NetworkPlayer& networkPlayer);
    void NetworkPlayerDespawned(PlayerRef player);

    /// Forgets the session: the login, the room, the runner, the lobby's list, the settings and the players.
    void Reset();

    const std::map<PlayerRef, Ref<NetworkPlayer>>& NetworkPlayers() const { return m_networkPlayers; }
    /// The runner of the current or last attempt; none after a reset.
    NetRunner* Runner() const { return m_runner.Get(); }
    const std::optional<std::vector<SessionInfo>>& SessionList() const { return m_sessionList; }
    /// The session object, on the host.
    Ref<NetworkSession> Session() const { return m_session; }
    /// This device's microphone for the session, found under the runner.
    Ref<orvex::Recorder> Recorder() const { return m_recorder; }
    /// This session's connection settings: the global ones with the region asked for.
    const std::optional<engine::net::AppSettings>& AppSettings() const { return m_appSettings; }
    bool LoggedIn() const { return m_loggedIn; }

    // The session as the rest of the game sees it.
    bool Initialized() const override { return m_initialized; }
    bool InGame() const override { return m_inGame; }
    bool IsFull() const override;
    bool IsPublic() const override { return m_isPublic; }
    bool IsClient() const override { return m_runner && m_runner->IsClient(); }
    int NumSpawnedPlayers() const override { return static_cast<int>(m_networkPlayers.size()); }
    std::string RoomName() const override { return m_roomName; }
    std::string SessionName() const override;
    std::string Region() const override;

    int PlayerCount() const;
    /// The most players of a session that this device creates.
    std::int32_t ConfiguredPlayerCount() const { return m_playerCount; }
    void SetConfiguredPlayerCount(std::int32_t count) { m_playerCount = count; }
    /// The runner's players; none without a runner.
    std::vector<PlayerRef> Players() const;
    bool IsStateAuthority() const { return m_isStateAuthority; }
    int ServerTimeoutMinTicks() const { return m_serverTimeoutMinTicks; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void OnPlayerJoined(NetRunner& runner, PlayerRef player) override;
    void OnPlayerLeft(NetRunner& runner, PlayerRef player) override;
    void OnInput(NetRunner& runner, engine::net::NetworkInput& input) override;
    void OnShutdown(NetRunner& runner, ShutdownReason reason) override;
    void OnSessionListUpdated(NetRunner& runner, std::span<const SessionInfo> sessions) override;
    void OnSceneLoadStart(NetRunner& runner) override;

    void InitRunner();
    /// The platform's proof of who plays, when the configuration asks for one; none otherwise or when it failed.
    Task<std::optional<std::vector<std::uint8_t>>> Authenticate();
    static bool UsesAuthentication();
    static void EndAuthentication();
    void HandleShutdown(ShutdownReason reason);
    void DespawnPlayer(PlayerRef player);
    void WatchTicks();

    Ref<Object> m_runnerTemplate;
    Ref<engine::net::NetworkObject> m_playerTemplate;
    Ref<NetworkSession> m_sessionTemplate;
    std::int32_t m_playerCount = 8;                   ///< The most players of a session that this device creates.
    std::int32_t m_serverUnresponsiveMinTicks = 500;  ///< Ticks without the host's state before it is unresponsive.
    std::int32_t m_serverTimeoutMinTicks = 0;         ///< The connection's time-out, in ticks.

    std::map<PlayerRef, Ref<NetworkPlayer>> m_networkPlayers;
    bool m_loggedIn = false;
    std::string m_roomName;
    bool m_inGame = false;
    bool m_isPublic = false;
    bool m_initialized = false;
    std::optional<engine::net::AppSettings> m_appSettings;
    Ref<NetRunner> m_runner;
    Ref<orvex::Recorder> m_recorder;
    std::optional<std::vector<SessionInfo>> m_sessionList;
    Ref<NetworkSession> m_session;
    float m_sessionStartTime = 0;          ///< Game clock seconds.
    std::int32_t m_sessionMaxPlayers = 0;  ///< The most players spawned at once in this session.
    bool m_isStateAuthority = false;
    bool m_serverUnresponsive = false;
    bool m_serverTimeout = false;
};

}  // namespace orvex
