/*
 * Runs one online session at a time on a single runner object, which login and session start share
 * through InitRunner. The coroutines hold a Ref to the manager and test it after waiting, because
 * the manager or its runner may be gone by then. A session ends through HandleShutdown, whether
 * the runner reports it, Logout asks for it or a start fails before the runner is started. That
 * step sends the analytics event, clears the state and only then raises OnSessionEnded.
 */
#include "multiplayer/session/server_manager.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "analytics/analytics_service.h"
#include "analytics/events/multiplayer_events.h"
#include "core/config/game_config.h"
#include "core/logging/logging.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/scene/time.h"
#include "engine/system/digest.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/network_session.h"
#include "multiplayer/voice/recorder.h"
#include "platform/provider_base.h"

namespace orvex {

using engine::net::AppSettings;
using engine::net::NetworkConfig;
using engine::net::StartArgs;
using engine::net::StartResult;
using Platform::ProviderBase;

// The three templates are required because InitRunner and OnPlayerJoined dereference them without
// a check. The time-out in ticks is no field, since OnCreate computes it from the network
// configuration.
DESCRIBE_TYPE(ServerManager) {
    FIELD(m_runnerTemplate).Required();
    FIELD(m_playerTemplate).Required();
    FIELD(m_sessionTemplate).Required();
    FIELD(m_playerCount);
    FIELD(m_serverUnresponsiveMinTicks);
}

namespace {

/// The platform's proof as the lobby passes it on: each text followed by a zero byte.
std::vector<std::uint8_t> Encode(const Platform::AuthenticationValues& values) {
    std::vector<std::uint8_t> bytes;
    // An empty text still adds its zero byte, so the texts after it keep their place. Type "x" and
    // user "42" give x, 0, 4, 2, 0, and each parameter follows as key, 0, value, 0.
    const auto add = [&](const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    };
    add(values.authType);
    add(values.userId);
    for (const auto& [key, value] : values.parameters) {
        add(key);
        add(value);
    }
    return bytes;
}

}  // namespace

void ServerManager::OnCreate() {
    Instance = this;
    // The newest manager always becomes Instance, but the platform's current session is taken only
    // when nobody holds it. OnDestroy therefore compares both with this before it clears them.
    if (!Platform::Session::Current) Platform::Session::Current = this;
    // The runner's own configuration, or, as the runner would, the defaults.
    const Ref<NetworkConfig> loaded = Content::LoadResource<NetworkConfig>();
    // Built only when nothing was loaded, and held to the end of the function so that the
    // reference below stays valid.
    const auto defaults = loaded ? nullptr : std::make_unique<NetworkConfig>();
    const NetworkConfig& config = loaded ? *loaded : *defaults;
    // Seconds times ticks per second, with the fraction cut off: 2.55 seconds at 30 ticks per
    // second is 76.5 and becomes 76.
    m_serverTimeoutMinTicks =
        static_cast<std::int32_t>(config.m_connectionTimeout * static_cast<float>(config.m_tickRate));
    // Changes the global settings themselves. Login passes these on and StartGame copies them, so
    // the overrides must be in place before either runs.
    if (const Ref<GameConfig> game = GameConfig::Instance(); game && game->Data().m_networkOverrides) {
        game->Data().m_networkOverrides->m_override.Apply(AppSettings::Global());
    }
}

void ServerManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (Platform::Session::Current == this) Platform::Session::Current = nullptr;
    // Nobody waits for it.
    (void)Leave();
}

void ServerManager::OnFrame() {
    if (m_inGame && m_runner) WatchTicks();
}

// Compares the runner's own tick with the newest one from the server. With the default of 500, a
// gap of 501 raises true once, and the first frame with a gap of 500 or less raises false. The
// flag keeps frames in between from raising the event again.
void ServerManager::WatchTicks() {
    const int gap = m_runner->CurrentTick() - m_runner->LatestServerTick();
    if (gap > m_serverUnresponsiveMinTicks) {
        if (!m_serverUnresponsive) {
            m_serverUnresponsive = true;
            OnServerUnresponsive->Raise(true);
        }
    } else if (m_serverUnresponsive) {
        m_serverUnresponsive = false;
        OnServerUnresponsive->Raise(false);
    }
    // Unlike the flag above, this one is not cleared when the ticks catch up, only by Reset, so a
    // second long gap in the same session raises nothing.
    if (gap > m_serverTimeoutMinTicks && !m_serverTimeout) {
        m_serverTimeout = true;
        OnServerTimeout->Raise();
    }
}

// Does nothing while a runner exists, so a start after a login goes on with the same runner. When
// the template holds no runner, m_runner stays null, and callers must test it afterwards.
void ServerManager::InitRunner() {
    if (m_runner) return;
    Object& object = Instantiate(*m_runnerTemplate);
    m_runner = object.GetComponent<NetRunner>();
    if (!m_runner) {
        Logging::LogError("The runner's template has no runner", this);
        Destroy(object);
        return;
    }
    m_runner->AddCallbacks(*this);
    m_runner->SetProvideInput(true);
    m_recorder = object.GetComponentInChildren<orvex::Recorder>(Inactive::Include);
    m_initialized = true;
}

// True also guarantees that the provider exists, which Authenticate relies on when it dereferences
// the instance.
bool ServerManager::UsesAuthentication() {
    const Ref<GameConfig> config = GameConfig::Instance();
    return config && config->UseNetworkAuthentication() && ProviderBase::Instance &&
           !ProviderBase::Instance->AgeRestrictionsEnabled;
}

void ServerManager::EndAuthentication() {
    if (ProviderBase::Instance) ProviderBase::Instance->NetworkAuthenticationEnd();
}

// Has three results: empty bytes when no proof is asked for, nullopt when the platform gave none,
// and otherwise the encoded proof. StartGame gives up on nullopt.
Task<std::optional<std::vector<std::uint8_t>>> ServerManager::Authenticate() {
    if (!UsesAuthentication()) co_return std::vector<std::uint8_t>();
    const std::optional<Platform::AuthenticationValues> values =
        co_await ProviderBase::Instance->NetworkAuthenticationStart();
    if (!values) co_return std::nullopt;
    co_return Encode(*values);
}

Task<bool> ServerManager::Login() {
    const Ref<ServerManager> self = this;
    InitRunner();
    const std::optional<std::vector<std::uint8_t>> authentication = co_await Authenticate();
    if (!self || !m_runner) co_return false;
    if (!m_loggedIn) {
        const StartResult result =
            co_await m_runner->JoinSessionLobby(std::string(s_sessionLobbyName), AppSettings::Global(),
                                                authentication.value_or(std::vector<std::uint8_t>()));
        if (!self) co_return false;
        m_loggedIn = result.ok;
    }
    while (self && m_loggedIn && !m_sessionList) co_await RealSeconds(0.01f);
    EndAuthentication();
    co_return self&& m_loggedIn;
}

void ServerManager::LoginSync() { (void)Login(); }

Task<void> ServerManager::Logout() {
    if (!m_runner) co_return;
    const Ref<ServerManager> self = this;
    // OnShutdown may clear m_runner during the wait. The copy shows afterwards whether that
    // happened, so that the end of the session is handled once and not twice.
    const Ref<NetRunner> runner = m_runner;
    co_await runner->Shutdown(ShutdownReason::Ok);
    // A runner that is only logged in to the lobby, or still starting, reports no shutdown of its own.
    if (self && runner && m_runner == runner) {
        Destroy(runner->Owner());
        HandleShutdown(ShutdownReason::Ok);
    }
}

Task<void> ServerManager::Leave() { co_await Logout(); }

Task<ServerManager::ShutdownReason> ServerManager::StartGame(StartMode mode, std::optional<std::string> roomName,
                                                             bool isPublic, std::optional<std::string> region) {
    const Ref<ServerManager> self = this;
    // Players and the session object of an earlier session must not carry over: OnPlayerJoined
    // spawns a session object only while m_session is null.
    m_networkPlayers.clear();
    m_session = nullptr;
    // Taken before authentication, so the connection time sent to analytics includes the wait for
    // the platform.
    const float started = Time::Now();
    InitRunner();
    m_appSettings = AppSettings::Global();
    // Changes this session's copy only; the global settings keep their region for the next start.
    if (region) m_appSettings->m_fixedRegion = *region;

    std::vector<std::uint8_t> authentication;
    if (UsesAuthentication()) {
        const std::optional<std::vector<std::uint8_t>> values = co_await Authenticate();
        if (!self) co_return ShutdownReason::Error;
        if (!values) {
            Logging::LogError("Failed to authenticate shutting down now", this);
            // Nothing else will end the attempt: the runner goes, so that the pools and the fruit go back to play
            // alone, and the platform hears that authentication is over.
            EndAuthentication();
            // Must come before HandleShutdown, whose Reset drops the reference to the runner.
            if (m_runner) Destroy(m_runner->Owner());
            HandleShutdown(ShutdownReason::CloudTimeout);
            co_return ShutdownReason::CloudTimeout;
        }
        authentication = *values;
    }
    if (!m_runner) {
        // Subscribers of OnSessionEnded hear of this failure too, although no session ever ran.
        HandleShutdown(ShutdownReason::Error);
        co_return ShutdownReason::Error;
    }

    StartArgs args;
    args.mode = mode;
    args.sessionName = roomName.value_or(std::string());
    args.playerCount = m_playerCount;
    args.isVisible = isPublic;
    args.lobbyName = std::string(s_sessionLobbyName);
    args.authentication = std::move(authentication);
    args.appSettings = *m_appSettings;
    const Ref<NetRunner> runner = m_runner;
    const StartResult result = co_await runner->StartGame(std::move(args));
    if (!self) co_return result.ok ? ShutdownReason::Ok : result.reason;
    EndAuthentication();
    // A failed start has been handled by the shutdown already, which reset the manager.
    if (!result.ok || m_runner != runner) {
        co_return result.ok ? ShutdownReason::Error : result.reason;
    }
    m_inGame = true;
    m_roomName = runner->SessionName();
    m_isPublic = isPublic;
    m_sessionStartTime = Time::Now();
    m_sessionMaxPlayers = 0;
    Analytics::Events::MultiplayerSessionConnected connected;
    connected.connectionSuccess = true;
    connected.connectionTime = Time::Now() - started;
    connected.newSession = mode == StartMode::Host;
    Analytics::AnalyticsService::EmitEvent(connected);
    // Raised once the flags and the room name are set, so that subscribers can already read them.
    OnStartGame->Raise(true);
    co_return ShutdownReason::Ok;
}

Task<ServerManager::ShutdownReason> ServerManager::HostOrJoinAny(std::optional<std::string> roomName, bool isPublic,
                                                                 std::optional<std::string> region) {
    co_return co_await StartGame(StartMode::AutoHostOrClient, std::move(roomName), isPublic, std::move(region));
}

Task<ServerManager::ShutdownReason> ServerManager::Join(std::optional<std::string> roomName, bool isPublic,
                                                        std::optional<std::string> region) {
    co_return co_await StartGame(StartMode::Client, std::move(roomName), isPublic, std::move(region));
}

// Returns the name that the runner reports, which also gives the caller a name when none was
// passed in.
Task<std::optional<std::string>> ServerManager::Host(std::optional<std::string> roomName, bool isPublic,
                                                     std::optional<std::string> region) {
    const Ref<ServerManager> self = this;
    const ShutdownReason reason = co_await StartGame(StartMode::Host, std::move(roomName), isPublic, std::move(region));
    if (!self || reason != ShutdownReason::Ok) co_return std::nullopt;
    co_return m_roomName;
}

std::string ServerManager::GenerateInviteCode() {
    // Drawn again above the last whole million, so that every code is as likely as any other.
    constexpr std::uint32_t kCodes = 1000000;
    // 4294967295 less its remainder 967295 is 4294000000. Below that limit each code occurs
    // exactly 4294 times; values from the limit up are drawn again. A draw of 5000042 gives the
    // code "42".
    constexpr std::uint32_t kLimit = std::uint32_t(-1) - std::uint32_t(-1) % kCodes;
    std::uint32_t value = 0;
    do {
        const std::string bytes = engine::SecureRandomBytes(sizeof(value));
        std::memcpy(&value, bytes.data(), sizeof(value));
    } while (value >= kLimit);
    return std::to_string(value % kCodes);
}

void ServerManager::OnSceneLoadStart(NetRunner& runner) { m_isStateAuthority = runner.IsServer(); }

// The host spawns the session object with the first player to join. The event comes last and on
// clients too, so on the host its subscribers run after the player's object has been set.
void ServerManager::OnPlayerJoined(NetRunner& runner, PlayerRef player) {
    if (runner.IsServer()) {
        if (!m_session) m_session = runner.Spawn(*m_sessionTemplate);
        if (engine::net::NetworkObject* object = runner.Spawn(*m_playerTemplate, {}, {}, player)) {
            runner.SetPlayerObject(player, object);
        }
    }
    OnPlayerConnected->Raise(runner, player);
}

void ServerManager::OnPlayerLeft(NetRunner& runner, PlayerRef player) {
    // Raised before the despawn, while NetworkPlayers may still hold the one who leaves.
    OnPlayerDisconnected->Raise(runner, player);
    DespawnPlayer(player);
}

void ServerManager::DespawnPlayer(PlayerRef player) {
    const auto found = m_networkPlayers.find(player);
    if (found == m_networkPlayers.end()) return;
    // Only the host despawns; the others forget the player when its object leaves them.
    if (found->second && m_runner && m_runner->IsServer()) m_runner->Despawn(found->second->NetObject());
    // Erases by key and not through the iterator: despawning can lead to NetworkPlayerDespawned,
    // which removes the same entry. Erasing a missing key does nothing.
    m_networkPlayers.erase(player);
}

void ServerManager::OnInput(NetRunner& runner, engine::net::NetworkInput& input) {
    OnInputCollect->Raise(runner, input);
}

void ServerManager::OnSessionListUpdated(NetRunner& /*runner*/, std::span<const SessionInfo> sessions) {
    m_sessionList.emplace(sessions.begin(), sessions.end());
    OnSessionsUpdated->Raise(sessions);
}

void ServerManager::OnShutdown(NetRunner& runner, ShutdownReason reason) {
    // Only the current runner's end is this manager's; one that was already forgotten has nothing left to say.
    if (m_runner != &runner) return;
    // A runner that has shut down is spent: it goes, and the pools and the fruit with it.
    Destroy(runner.Owner());
    HandleShutdown(reason);
}

void ServerManager::HandleShutdown(ShutdownReason reason) {
    if (ProviderBase::Instance) {
        Analytics::Events::MultiplayerSessionDisconnected disconnected;
        disconnected.maxPlayerCount = m_sessionMaxPlayers;
        disconnected.sessionPlayTime = Time::Now() - m_sessionStartTime;
        disconnected.reason = std::string(engine::net::NameOf(reason));
        Analytics::AnalyticsService::EmitEvent(disconnected);
    }
    // Comes before the event so that subscribers find no runner and no game in progress, and may
    // begin a new attempt.
    Reset();
    OnSessionEnded->Raise(reason);
}

void ServerManager::Reset() {
    // Needs the runner, so it has to precede the line that clears m_runner.
    if (m_runner) m_runner->RemoveCallbacks(*this);
    m_loggedIn = false;
    m_roomName.clear();
    m_inGame = false;
    m_isPublic = false;
    m_runner = nullptr;
    m_sessionList.reset();
    m_appSettings.reset();
    m_initialized = false;
    m_serverTimeout = false;
    m_networkPlayers.clear();
}

void ServerManager::NetworkPlayerSpawned(PlayerRef player, NetworkPlayer& networkPlayer) {
    m_networkPlayers[player] = &networkPlayer;
    // Keeps the peak: with three players spawned, one leaving and another coming, it stays 3.
    m_sessionMaxPlayers = std::max(m_sessionMaxPlayers, static_cast<std::int32_t>(m_networkPlayers.size()));
}

void ServerManager::NetworkPlayerDespawned(PlayerRef player) { m_networkPlayers.erase(player); }

// Without a runner or session information the answer is false, not unknown. The count is the
// runner's active players, which may include one whose player object has not spawned here.
bool ServerManager::IsFull() const {
    if (!m_runner || !m_runner->SessionInfo()) return false;
    return PlayerCount() >= m_runner->SessionInfo()->maxPlayers;
}

int ServerManager::PlayerCount() const { return m_runner ? static_cast<int>(m_runner->ActivePlayers().size()) : 0; }

std::vector<ServerManager::PlayerRef> ServerManager::Players() const {
    return m_runner ? m_runner->ActivePlayers() : std::vector<PlayerRef>();
}

std::string ServerManager::SessionName() const { return m_runner ? m_runner->SessionName() : std::string(); }

// Prefers the region the session reports. Until that is known it gives the one asked for or
// configured, and after a reset an empty text.
std::string ServerManager::Region() const {
    if (m_runner && m_runner->SessionInfo()) return m_runner->SessionInfo()->region;
    return m_appSettings ? m_appSettings->m_fixedRegion : std::string();
}

}  // namespace orvex
