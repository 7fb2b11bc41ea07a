#include <fmt/format.h>

#include "engine/net/internal/runner_core.h"
#include "engine/net/lobby/lobby_server.h"
#include "engine/scene/per_run.h"
#include "engine/system/log.h"

// Starting a session, through the lobby, and ending it.

namespace engine::net::detail {

namespace {

/// The lobby that this game serves itself, when it found none where it looked on this machine.
PerRun<std::unique_ptr<LobbyServer>> s_embeddedLobby;

bool IsLoopback(const std::string& address) {
    std::uint32_t host = 0;
    std::uint16_t port = 0;
    return ParseAddress(address, host, port) && (host >> 24) == 127;
}

bool StartEmbeddedLobby(const std::string& address) {
    if (*s_embeddedLobby) return true;
    LobbyServer::Options options;
    options.log = [](const std::string& line) { LogInfo("[Lobby] {}", line); };
    auto server = std::make_unique<LobbyServer>(RealClock(), options);
    if (!server->Listen(address)) return false;  // Another copy of the game may have just started one there.
    server->StartThread();
    LogInfo("No lobby answered at {}, so this game serves one there", address);
    *s_embeddedLobby = std::move(server);
    return true;
}

std::string VersionOf(const AppSettings& settings, const NetworkConfig& config) {
    return fmt::format("{}/{:016x}", settings.m_appVersion, config.Fingerprint());
}

/// Open rooms that a player tries before it hosts one of its own, when none of them answers.
constexpr int kOpenRoomTries = 3;
/// Attempts at an open room whose host does not answer, before the player tries another. Through a second of latency
/// each way, a quarter of the datagrams lost and a quarter sent twice, 36 of 634 joins took a second attempt, 1 a
/// third and none a fourth.
constexpr int kOpenRoomAttempts = 3;
/// How long a host that has made a player's connection may take to say its first word of the session there (a welcome,
/// a refusal or its state): a multiple of what the connection took to make, which is two round trips at least, within
/// bounds. A fair host answers the join within a round trip, or a few when datagrams are lost and sent again, and lets
/// go of a connection that has not asked to join 3 s after its handshake: through a second of latency each way, a
/// quarter of the datagrams lost and a quarter sent twice, 634 joins heard the host within 20.1 s of their connection
/// (10.3 s for 99 in a hundred), which took 3.8 s at least to make, and were welcomed within 25.8 s.
constexpr std::uint64_t kWelcomeHandshakes = 8;
constexpr std::uint64_t kWelcomeLeastMs = 5000;
constexpr std::uint64_t kWelcomeMostMs = 30000;
/// How long a host that lost the lobby waits before it tries again, at first and at most.
constexpr std::uint64_t kRelistFirstWaitMs = 1000;
constexpr std::uint64_t kRelistLongestWaitMs = 30000;

}  // namespace

std::string RunnerCore::ShownName() const {
    // A private room's name is what lets a player in: logs never show it.
    return !session || session->isVisible ? sessionName : std::string("(private)");
}

StartResult RunnerCore::Failed(ShutdownReason reason, std::string message) {
    transport.reset();
    relay.reset();
    return {false, reason, std::move(message)};
}

StartResult RunnerCore::Fail(ShutdownReason reason, std::string message) {
    LogWarning("The session could not start: {} ({})", message, NameOf(reason));
    const bool wasClient = role == Role::Client;
    End(reason, true);
    if (wasClient) Notify([&](INetworkRunnerCallbacks& each) { each.OnConnectFailed(runner, reason); });
    return {false, reason, std::move(message)};
}

Task<LobbyEvent> RunnerCore::AwaitLobby(std::uint32_t request) {
    const std::uint64_t deadline = Now() + static_cast<std::uint64_t>(Config().m_connectTimeout * 2000);
    while (true) {
        if (const auto found = lobbyAnswers.find(request); found != lobbyAnswers.end()) {
            LobbyEvent answer = std::move(found->second);
            lobbyAnswers.erase(found);
            co_return answer;
        }
        if (lobbyFailure || Now() > deadline) {
            LobbyEvent failed;
            failed.reason = lobbyFailure.value_or(ShutdownReason::ConnectionTimeout);
            co_return failed;
        }
        co_await NextFrame();
    }
}

void RunnerCore::HandleLobbyEvents() {
    for (LobbyEvent& event : lobbyEvents) {
        switch (event.kind) {
            case LobbyEvent::Kind::Connected: lobbyConnected = true; break;
            case LobbyEvent::Kind::Failed:
                lobbyFailure = event.reason;
                lobbyConnected = false;
                loggedIn = false;
                relistRequest.reset();
                if (phase == Phase::Running && IsHost()) {
                    if (!relistAt) {
                        LogWarning(
                            "The lobby was lost; the session goes on, and its room is listed again once the "
                            "lobby answers");
                    }
                    relistWaitMs = relistAt ? std::min(relistWaitMs * 2, kRelistLongestWaitMs) : kRelistFirstWaitMs;
                    relistAt = Now() + relistWaitMs;
                } else if (phase == Phase::Running) {
                    LogWarning("The lobby was lost; the session goes on without it");
                }
                break;
            case LobbyEvent::Kind::SeenAt: seenAt = event.address; break;
            case LobbyEvent::Kind::SessionList:
                sessionList = std::move(event.sessions);
                Notify([&](INetworkRunnerCallbacks& each) { each.OnSessionListUpdated(runner, sessionList); });
                break;
            default: lobbyAnswers[event.request] = std::move(event); break;
        }
    }
}

Task<StartResult> RunnerCore::ConnectLobby(const AppSettings& settings, const std::string& name,
                                           const std::vector<std::uint8_t>& authentication) {
    if (loggedIn && lobby && lobby->IsConnected() && name == lobbyName) co_return StartResult{true};
    const std::string address = fmt::format("{}:{}", settings.m_server, settings.m_port);
    for (int attempt = 0; attempt < 2; ++attempt) {
        lobby = std::make_unique<LobbyClient>(*clock, Config().m_connectTimeout);
        lobbyConnected = false;
        lobbyFailure.reset();
        if (!lobby->Connect(address))
            co_return StartResult{false, ShutdownReason::InvalidArguments, "bad lobby address"};
        while (!lobbyConnected && !lobbyFailure) co_await NextFrame();
        if (lobbyConnected) break;
        if (attempt > 0 || clock != &RealClock() || !IsLoopback(address)) {
            co_return StartResult{false, *lobbyFailure, "no lobby at " + address};
        }
        StartEmbeddedLobby(address);
    }
    if (!joinerKeys) joinerKeys = JoinerKeys::Generate();
    const LobbyEvent answer = co_await AwaitLobby(lobby->Login(
        name, settings.m_appIdNetwork, VersionOf(settings, Config()), authentication, {}, joinerKeys->publicKey));
    if (answer.reason != ShutdownReason::Ok) co_return StartResult{false, answer.reason, "the lobby refused the login"};
    loggedIn = true;
    lobbyName = name;
    lobbyAuthentication = authentication;
    co_return StartResult{true};
}

void RunnerCore::RelistRoom() {
    if (phase != Phase::Running || !IsHost()) {
        relistAt.reset();
        relistRequest.reset();
        return;
    }
    if (relistRequest) {
        const auto found = lobbyAnswers.find(*relistRequest);
        if (found == lobbyAnswers.end()) return;
        const ShutdownReason reason = found->second.reason;
        lobbyAnswers.clear();  // The login's answer too.
        relistRequest.reset();
        if (reason == ShutdownReason::Ok) {
            relistAt.reset();
            loggedIn = true;
            lobby->UpdateRoom(static_cast<int>(players.size()), true);
            LogInfo("The session {} is in the lobby again", ShownName());
        } else {
            // Its name was taken meanwhile, say: the session goes on, and whoever knows where it is can still join.
            LogWarning("The lobby refused the session {} again ({}); it goes on without the lobby", ShownName(),
                       NameOf(reason));
            relistAt.reset();
        }
        return;
    }
    if (!relistAt || Now() < *relistAt) return;
    relistAt = Now() + kRelistLongestWaitMs;  // Until this attempt fails, and says when to try again.
    lobby = std::make_unique<LobbyClient>(*clock, Config().m_connectTimeout);
    lobbyConnected = false;
    lobbyFailure.reset();
    lobbyAnswers.clear();
    if (!lobby->Connect(fmt::format("{}:{}", appSettings.m_server, appSettings.m_port))) {
        relistAt.reset();
        return;
    }
    // Both wait for the connection, and go in order.
    lobby->Login(lobbyName, hostedRoom.appId, hostedRoom.appVersion, lobbyAuthentication);
    RoomRegistration room = hostedRoom;
    room.name = sessionName;
    room.playerCount = static_cast<int>(players.size());
    relistRequest = lobby->RegisterRoom(room);
}

Task<StartResult> RunnerCore::Start(StartArgs args) {
    if (phase == Phase::Starting || phase == Phase::Running) {
        co_return StartResult{false, ShutdownReason::AlreadyRunning, "already running"};
    }
    phase = Phase::Starting;
    appSettings = args.appSettings;
    maxPlayers = std::clamp(args.playerCount, 1, 64);
    isVisible = args.isVisible;
    const StartResult login = co_await ConnectLobby(args.appSettings, args.lobbyName, args.authentication);
    if (!login.ok) co_return Fail(login.reason, login.message);
    StartResult result = co_await Join(args);
    co_return result.ok ? result : Fail(result.reason, result.message);
}

Task<StartResult> RunnerCore::Join(const StartArgs& args) {
    if (args.mode == StartMode::Host) co_return co_await StartHost(args, args.sessionName);
    const bool anyRoom = args.sessionName.empty();
    std::vector<RoomName> tried;
    for (int attempt = 0; attempt < 2; ++attempt) {
        LobbyEvent found;
        if (anyRoom) {
            found = co_await AwaitLobby(lobby->FindOpenRoom(tried));
        } else {
            // A name is unique only within its region: the room of the player's own region comes first, so that a
            // stranger's room of the same name registered earlier elsewhere does not stand in for it.
            found = co_await AwaitLobby(lobby->FindRoom(args.sessionName, args.appSettings.m_fixedRegion));
            if (found.reason == ShutdownReason::GameNotFound) {
                found = co_await AwaitLobby(lobby->FindRoom(args.sessionName));
            }
        }
        // A listed room whose host does not answer, or turns the player away, may be a stranger's decoy, a host that
        // has just gone or a room that has just filled: a player who asked for any room tries the next, and hosts one
        // when none of a few lets it in.
        while (anyRoom && found.reason == ShutdownReason::Ok) {
            StartResult joined = co_await StartClient(args, found.room, std::move(found.ticket), true);
            if (joined.ok) co_return joined;
            LogWarning("An open room could not be joined ({}); trying another", NameOf(joined.reason));
            role = Role::None;
            tried.push_back({found.room.info.name, found.room.info.region});
            if (static_cast<int>(tried.size()) >= kOpenRoomTries) {
                if (args.mode == StartMode::Client) co_return joined;
                found.reason = ShutdownReason::GameNotFound;
                break;
            }
            found = co_await AwaitLobby(lobby->FindOpenRoom(tried));
        }
        if (found.reason == ShutdownReason::Ok) {
            co_return co_await StartClient(args, found.room, std::move(found.ticket), false);
        }
        if (args.mode == StartMode::Client || found.reason != ShutdownReason::GameNotFound) {
            co_return Failed(found.reason, "the lobby could not give that session");
        }
        StartResult hosted = co_await StartHost(args, args.sessionName);
        // Someone else created it in the meantime: join theirs.
        if (hosted.ok || hosted.reason != ShutdownReason::GameIdAlreadyExists || attempt > 0) co_return hosted;
    }
    co_return Failed(ShutdownReason::Error, "no session could be started");
}

Task<StartResult> RunnerCore::StartHost(const StartArgs& args, std::string name) {
    TransportOptions options;
    options.maxPeers = maxPlayers + 4;  // Room for those who are turned away.
    options.timeoutSeconds = Config().m_connectionTimeout + 2;
    options.connectTimeoutSeconds = Config().m_connectTimeout;
    options.handshakeLimitSeconds = Config().m_joinTimeout;
    options.silentGivesWay = true;
    options.log = [](const std::string& line) { LogWarning("{}", line); };
    transport = Transport::Create(*clock, options);
    RestartRates();
    keys = KeyPair::Generate();
    const bool local = IsLoopback(fmt::format("{}:{}", args.appSettings.m_server, args.appSettings.m_port));
    if (!transport->Listen(local ? "127.0.0.1:0" : "0.0.0.0:0", keys)) {
        co_return Failed(ShutdownReason::Error, "no port to host on");
    }
    std::uint32_t ip = 0;
    std::uint16_t port = 0;
    ParseAddress(transport->LocalAddress(), ip, port);
    if (!simulation) simulation = NetSimSettings::ForHosts();
    if (simulation) {
        relay = std::make_unique<NetSimRelay>(*simulation, fmt::format("127.0.0.1:{}", port), *clock);
        if (!relay->Start()) co_return Failed(ShutdownReason::Error, "the relay could not start");
        ParseAddress(relay->Address(), ip, port);
    }
    RoomRegistration room;
    room.lobbyName = args.lobbyName;
    room.name = std::move(name);
    room.region = args.appSettings.m_fixedRegion;
    room.appId = args.appSettings.m_appIdNetwork;
    room.appVersion = VersionOf(args.appSettings, Config());
    room.isVisible = args.isVisible;
    room.maxPlayers = maxPlayers;
    room.port = port;
    room.hostKey = keys.publicKey;
    tickets = TicketGate(GenerateTicketKey());
    room.ticketKey = tickets.Key();
    hostedRoom = room;
    const LobbyEvent registered = co_await AwaitLobby(lobby->RegisterRoom(room));
    if (registered.reason != ShutdownReason::Ok) {
        transport.reset();
        relay.reset();
        co_return Failed(registered.reason, "the lobby refused the room");
    }
    role = Role::Host;
    localPlayer = PlayerRef{1};
    players = {{localPlayer, {}}};
    sessionName = registered.room.info.name;
    session = registered.room.info;
    tick = 0;
    lastTickMs = Now();
    tickAccumulator = 0;
    phase = Phase::Running;
    LogInfo("Hosting session {} for {} players", ShownName(), maxPlayers);
    Notify([&](INetworkRunnerCallbacks& each) { each.OnSceneLoadStart(runner); });
    RegisterSceneObjects();
    Notify([&](INetworkRunnerCallbacks& each) { each.OnSceneLoadDone(runner); });
    Notify([&](INetworkRunnerCallbacks& each) { each.OnPlayerJoined(runner, localPlayer); });
    co_return StartResult{true};
}

Task<StartResult> RunnerCore::StartClient(const StartArgs& /*args*/, RoomLocation room,
                                          std::vector<std::uint8_t> firstTicket, bool anyRoom) {
    TransportOptions options;
    options.maxPeers = 1;
    options.timeoutSeconds = Config().m_connectionTimeout + 2;
    options.connectTimeoutSeconds = Config().m_connectTimeout;
    options.handshakeLimitSeconds = Config().m_joinTimeout;
    role = Role::Client;
    welcomed = false;
    joinFailure.reset();
    sessionName = room.info.name;
    session = room.info;
    // On a lossy network an attempt may go unanswered, or the host may give it up half done: it is made again for as
    // long as the join may take, each time from a socket of its own, which no word of an earlier attempt reaches, and
    // with a ticket of its own, since the host takes each ticket once.
    const std::uint64_t deadline = Now() + static_cast<std::uint64_t>(Config().m_joinTimeout * 1000);
    ticket = std::move(firstTicket);
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) {
            const LobbyEvent again = co_await AwaitLobby(lobby->FindRoom(room.info.name, room.info.region));
            if (again.reason != ShutdownReason::Ok) co_return Failed(again.reason, "the room is no longer there");
            room = again.room;
            ticket = again.ticket;
        }
        transport = Transport::Create(*clock, options);
        RestartRates();
        if (!transport->Open()) co_return Failed(ShutdownReason::Error, "no socket");
        hostKey = room.hostKey;
        handshakeAtMs.reset();
        answeredAtMs.reset();
        const std::uint64_t connectAtMs = Now();
        server = transport->Connect(room.address, room.hostKey);
        if (server == 0) co_return Failed(ShutdownReason::InvalidArguments, "the lobby gave a bad address");
        // A host that has made the connection answers the join within about a round trip: one that has said nothing
        // within the limit answers nobody, and counts as a host that does not answer.
        std::uint64_t welcomeLimitMs = 0;
        bool unanswered = false;
        while (!joinFailure && !(welcomed && appliedTick > 0) && Now() < deadline) {
            if (handshakeAtMs && welcomeLimitMs == 0) {
                welcomeLimitMs =
                    std::clamp((*handshakeAtMs - connectAtMs) * kWelcomeHandshakes, kWelcomeLeastMs, kWelcomeMostMs);
            }
            unanswered = handshakeAtMs && !answeredAtMs && Now() - *handshakeAtMs >= welcomeLimitMs;
            if (unanswered) break;
            co_await NextFrame();
        }
        if (unanswered) {
            LogInfo("The host of session {} made the connection but said nothing within {:.1f} s", ShownName(),
                    static_cast<double>(welcomeLimitMs) / 1000);
            // A player who asked for any room tries another; one who asked for this room tries it again.
            if (anyRoom) co_return Failed(ShutdownReason::ConnectionTimeout, "the host did not welcome this player");
            joinFailure = ShutdownReason::ConnectionTimeout;
        }
        // A ticket that expired on the way is no fault of the player's: the next attempt takes a new one.
        const bool retry = joinFailure == ShutdownReason::ConnectionTimeout ||
                           joinFailure == ShutdownReason::AuthenticationTicketExpired;
        if (!retry || welcomed || Now() >= deadline || (anyRoom && attempt >= kOpenRoomAttempts)) break;
        LogInfo("Attempt {} to join session {} failed ({}); trying again", attempt, ShownName(), NameOf(*joinFailure));
        joinFailure.reset();
    }
    if (joinFailure == ShutdownReason::ConnectionTimeout) co_return Failed(*joinFailure, "the host did not answer");
    if (joinFailure) co_return Failed(*joinFailure, "the host turned this player away");
    if (!(welcomed && appliedTick > 0)) co_return Failed(ShutdownReason::ConnectionTimeout, "the host did not answer");
    phase = Phase::Running;
    LogInfo("Joined session {} as player {}", ShownName(), localPlayer.raw);
    Notify([&](INetworkRunnerCallbacks& each) { each.OnConnectedToServer(runner); });
    co_return StartResult{true};
}

void RunnerCore::End(ShutdownReason reason, bool tellOthers) {
    if (phase == Phase::Ended) return;
    const bool wasRunning = phase == Phase::Running;
    if (transport && tellOthers) {
        if (IsHost()) {
            for (const ClientConnection& client : clients) {
                transport->Disconnect(client.peer,
                                      static_cast<std::uint32_t>(ShutdownReason::DisconnectedByPluginLogic));
            }
        } else if (server != 0) {
            transport->Disconnect(server, static_cast<std::uint32_t>(ShutdownReason::Ok));
        }
        transport->Flush();
    }
    if (lobby) {
        if (IsHost()) lobby->UnregisterRoom();
        lobby->Disconnect();
    }
    phase = Phase::Ended;
    endReason = reason;
    DespawnEverything();
    players.clear();
    clients.clear();
    loggedIn = false;
    if (wasRunning && !IsHost()) Notify([&](INetworkRunnerCallbacks& each) { each.OnDisconnectedFromServer(runner); });
    LogInfo("The session {} ended: {}", ShownName(), NameOf(reason));
    Notify([&](INetworkRunnerCallbacks& each) { each.OnShutdown(runner, reason); });
}

}  // namespace engine::net::detail
