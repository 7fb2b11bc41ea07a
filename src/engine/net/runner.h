#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/net_sim.h"
#include "engine/net/network_config.h"
#include "engine/net/network_input.h"
#include "engine/net/network_object.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace engine::net {

class INetworkObjectProvider;
class LagCompensation;
class NetworkBehaviour;
class NetworkObject;
class Runner;
namespace detail {
class RpcBase;
struct RunnerCore;
bool RouteRpc(RpcBase& rpc, PlayerRef onlyTo, std::span<const Word> arguments, RpcInfo& localInfo);
}  // namespace detail

/// The time that a runner keeps. Real time unless a test gives it a clock of its own, which lets a simulated hour of
/// network pass in seconds. A clock and everything that uses it stay on one thread.
class NetClock {
public:
    virtual ~NetClock() = default;
    /// Milliseconds from any fixed start, never going back.
    virtual std::uint64_t Milliseconds() const = 0;
};

/// A clock that moves only when told to.
class ManualClock final : public NetClock {
public:
    std::uint64_t Milliseconds() const override { return m_now; }
    void Advance(std::uint64_t milliseconds) { m_now += milliseconds; }

private:
    std::uint64_t m_now = 1;
};

/// The time of the machine.
NetClock& RealClock();

/// What a start, or a lobby login, came to.
struct StartResult {
    bool ok = false;
    ShutdownReason reason = ShutdownReason::Ok;
    std::string message;  ///< For logs.
};

struct StartArgs {
    StartMode mode = StartMode::AutoHostOrClient;
    /// Empty: any open public session, or (host, host-or-client) a new one with a name of the lobby's choosing.
    std::string sessionName;
    int playerCount = 8;
    bool isVisible = true;  ///< Listed in the lobby; otherwise found only by its name.
    std::string lobbyName = "PublicLobby";
    /// Given by the platform, checked by nothing here but passed to the lobby.
    std::vector<std::uint8_t> authentication;
    AppSettings appSettings = AppSettings::Global();
    /// The build index of the scene that the session plays in. Peers must agree.
    int sceneIndex = 0;
};

/// A request of a new player to join, on the host. Accepted unless a handler refuses it.
struct ConnectRequest {
    std::string address;
    bool refused = false;
    void Refuse() { refused = true; }
};

/// What a runner tells the game. Register with `Runner::AddCallbacks`; every hook is optional.
class INetworkRunnerCallbacks : public Interface {
public:
    virtual void OnPlayerJoined(Runner& /*runner*/, PlayerRef /*player*/) {}
    virtual void OnPlayerLeft(Runner& /*runner*/, PlayerRef /*player*/) {}
    /// Before every forward tick, on the peer of a player: fill `input` for it.
    virtual void OnInput(Runner& /*runner*/, NetworkInput& /*input*/) {}
    /// On the host, for a tick without a player's input.
    virtual void OnInputMissing(Runner& /*runner*/, PlayerRef /*player*/, Tick /*tick*/) {}
    /// The runner has stopped, for that reason; also after a start that failed.
    virtual void OnShutdown(Runner& /*runner*/, ShutdownReason /*reason*/) {}
    virtual void OnConnectedToServer(Runner& /*runner*/) {}
    virtual void OnDisconnectedFromServer(Runner& /*runner*/) {}
    virtual void OnConnectRequest(Runner& /*runner*/, ConnectRequest& /*request*/) {}
    virtual void OnConnectFailed(Runner& /*runner*/, ShutdownReason /*reason*/) {}
    /// Whenever the lobby's list of sessions changes, an empty one included.
    virtual void OnSessionListUpdated(Runner& /*runner*/, std::span<const SessionInfo> /*sessions*/) {}
    /// On the host: a reliable message that a client sent with `SendReliableDataToServer`.
    virtual void OnReliableDataReceived(Runner& /*runner*/, PlayerRef /*player*/,
                                        std::span<const std::uint8_t> /*data*/) {}
    /// Bytes that a peer sent with `SendUnreliableData` or `SendUnreliableDataToServer`: on the host from a client, on
    /// a client from the host (`player` is then the host's). They may come late, twice, out of order or never.
    virtual void OnUnreliableDataReceived(Runner& /*runner*/, PlayerRef /*player*/,
                                          std::span<const std::uint8_t> /*data*/) {}
    virtual void OnSceneLoadStart(Runner& /*runner*/) {}
    virtual void OnSceneLoadDone(Runner& /*runner*/) {}
};

/// What a message carried, for the runner's statistics.
enum class TrafficKind : std::uint8_t {
    Session,         ///< Joining, being welcomed or refused, and goodbyes.
    Snapshots,       ///< The host's state.
    Inputs,          ///< A client's input records.
    Calls,           ///< Remote calls, either channel.
    ReliableData,    ///< `SendReliableDataToServer`.
    UnreliableData,  ///< `SendUnreliableData` and `SendUnreliableDataToServer`, but voice.
    Voice,           ///< The same, sent as voice.
};
inline constexpr int kTrafficKindCount = 7;
/// "Snapshots" for `Snapshots`.
std::string_view NameOf(TrafficKind kind);

/// Messages of one kind, each counted as sealed: its bytes and the encryption's envelope. What the transport adds
/// (its headers, acknowledgements, the handshake, the pieces of a split message) is left out.
struct TrafficCount {
    std::uint64_t bytes = 0;
    std::uint64_t messages = 0;
};

/// On the host: what the entries of one kind of object took in the snapshots sent to every client, since the start.
struct ObjectTraffic {
    std::string name;                 ///< The template's name, or a scene object's.
    std::int32_t templateIndex = -1;  ///< In the configuration's list; -1 for a scene object.
    std::uint64_t bytes = 0;
    std::uint64_t entries = 0;
};

/// Why a runner refused what a peer sent it, or a call of its own.
enum class RefusalReason : std::uint8_t {
    NotJoined,       ///< A message before the join or its answer, or a second join.
    UnknownMessage,  ///< A type that no message has, or that this side never receives.
    BadJoin,         ///< A join, or its answer, that does not parse.
    BadInputs,       ///< Inputs that do not parse or break their bounds.
    BadCall,         ///< A call that does not parse.
    BadSnapshot,     ///< A snapshot that does not parse or break its bounds.
    BadData,         ///< The game's bytes over their limit, or bytes that the game refused.
    UnknownTarget,   ///< A call to an object, behaviour, call or player that does not exist.
    WrongWordCount,  ///< A snapshot's object with other state words than this peer's.
    TooManyCalls,    ///< Calls beyond what a client keeps waiting for their snapshot.
    NotASource,      ///< A call from a peer that its source rule leaves out.
    BadArguments,    ///< A call whose arguments do not decode.
    NoTicket,        ///< A join without a ticket from the lobby.
    ForeignTicket,   ///< A join with a ticket for another room or another player, or one that was changed.
    ExpiredTicket,   ///< A join with a ticket that the lobby gave too long ago.
    ReplayedTicket,  ///< A join with a ticket that was used already.
};
inline constexpr int kRefusalReasonCount = 16;
/// "NotASource" for `NotASource`.
std::string_view NameOf(RefusalReason reason);

/// What a runner has sent and received, and what it refused. Every byte of every UDP payload counts.
struct NetStatistics {
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    std::uint64_t datagramsSent = 0;
    std::uint64_t datagramsReceived = 0;
    /// Over the last second or so of this session: 0 until its first second has passed.
    float upBytesPerSecond = 0;
    float downBytesPerSecond = 0;
    /// Datagrams that failed authentication and were dropped unread.
    std::uint64_t rejectedDatagrams = 0;
    /// Messages that decrypted but did not parse, or named what does not exist, and were dropped.
    std::uint64_t malformedMessages = 0;
    /// Remote calls that broke their source rule, or came with arguments that did not decode.
    std::uint64_t refusedCalls = 0;
    /// Everything refused, by `RefusalReason`: the malformed messages and the refused calls together.
    std::array<std::uint64_t, kRefusalReasonCount> refusals{};
    /// On the host: clients let go because they sent more that it refused than a fair one ever does.
    std::uint64_t playersLetGo = 0;
    /// Spawns refused on the host because the session holds as many objects or words as a snapshot may carry.
    std::uint64_t refusedSpawns = 0;
    /// Inputs that reached the host too late for their tick.
    std::uint64_t lateInputs = 0;
    /// Ticks simulated again after a snapshot.
    std::uint64_t resimulatedTicks = 0;
    /// Round trip to the host, in seconds; 0 on the host.
    float roundTripTime = 0;
    /// The host's cost of its last tick, in seconds.
    double lastTickSeconds = 0;
    /// Since the start, by `TrafficKind`: the sum falls short of `bytesSent` and `bytesReceived` by the transport's
    /// own.
    std::array<TrafficCount, kTrafficKindCount> sentByKind{};
    std::array<TrafficCount, kTrafficKindCount> receivedByKind{};
    /// On the host: the bytes of snapshots that were no object's entry (the tick, the acknowledgement, the players).
    std::uint64_t snapshotHeaderBytes = 0;

    const TrafficCount& Sent(TrafficKind kind) const { return sentByKind[static_cast<int>(kind)]; }
    const TrafficCount& Received(TrafficKind kind) const { return receivedByKind[static_cast<int>(kind)]; }
    std::uint64_t Refused(RefusalReason reason) const { return refusals[static_cast<int>(reason)]; }
};

/// One attempt at a session, as host or as client, with its own transport and clock: several can live in one process.
/// Put it on a template's object, with the `INetworkObjectProvider` and the `NetworkSceneObjects` it should use beside
/// it; make one for each attempt, and destroy it after its shutdown.
///
/// Each frame it receives, runs the ticks that are due (resimulating from the newest snapshot first, on a client),
/// then the render hooks and the change handlers, and sends. The host's state is the truth: a client predicts only
/// the objects that it has input authority over, and every snapshot puts all words back to the host's.
class Runner : public Component {
    DECLARE_TYPE(Runner, Component);

public:
    Runner();
    ~Runner() override;

    // Set-up, before a start.

    void AddCallbacks(INetworkRunnerCallbacks& callbacks);
    void RemoveCallbacks(INetworkRunnerCallbacks& callbacks);
    /// Whether `OnInput` is called. On by default.
    void SetProvideInput(bool provide) { m_provideInput = provide; }
    bool ProvidesInput() const { return m_provideInput; }
    /// Ticks by this clock instead of the real one. It must outlive the runner.
    void UseClock(NetClock& clock);
    /// On a host: every client reaches it through a relay that delays, drops, duplicates and reorders datagrams as
    /// `settings` say (see net_sim.h). It runs on the runner's clock.
    void SimulateNetwork(const NetSimSettings& settings);
    /// Scene objects: by default every `NetworkObject` of the loaded scenes that is not a spawned one and belongs to
    /// no other runner; with a root, only those below it (what a test with several runners in one process does).
    void SetSceneRoot(Object& root);
    const NetworkConfig& Config() const;

    // Sessions.

    /// Logs in to a lobby and follows its list of sessions (`OnSessionListUpdated`), without joining one.
    Task<StartResult> JoinSessionLobby(std::string lobbyName, AppSettings settings,
                                       std::vector<std::uint8_t> authentication = {});
    /// Starts a session. A failure is reported twice: in the result, and by `OnShutdown` with the same reason.
    Task<StartResult> StartGame(StartArgs args);
    /// Ends the session, telling the others, and reports `OnShutdown`. Harmless when not running.
    Task<void> Shutdown(ShutdownReason reason = ShutdownReason::Ok);

    bool IsRunning() const;
    bool IsServer() const;
    bool IsClient() const { return IsRunning() && !IsServer(); }
    /// This peer's own player; none before a start has succeeded.
    PlayerRef LocalPlayer() const;
    /// Every player in the session, this one included.
    std::vector<PlayerRef> ActivePlayers() const;
    bool IsPlayerValid(PlayerRef player) const;
    const std::optional<net::SessionInfo>& SessionInfo() const;
    std::span<const net::SessionInfo> SessionList() const;
    /// This device's IPv4 address ("a.b.c.d") as the lobby saw it at the last login; empty before one, or when the
    /// lobby did not say.
    const std::string& AddressSeenByLobby() const;
    /// The host's address as clients reach it, or the lobby's room code of a private session.
    const std::string& SessionName() const;

    // The tick.

    int TickRate() const;
    float DeltaTime() const;
    /// The tick being simulated, or the last one simulated.
    Tick CurrentTick() const;
    /// On the host the current tick; on a client the tick of the newest snapshot received.
    Tick LatestServerTick() const;
    bool IsForward() const;
    bool IsResimulation() const;
    /// How far the time of this frame is past the last tick, from 0 to 1.
    float LocalAlpha() const;
    /// The two ticks between which a client shows what it only watches, and the blend.
    void RemoteView(Tick& from, Tick& to, float& alpha) const;

    // Objects.

    using BeforeSpawned = std::function<void(Runner&, NetworkObject&)>;
    /// On the host: makes an instance of a template of the configuration's list, gives it an id and that input
    /// authority, calls `beforeSpawned` before any spawned hook, and sends it to everyone. Null, with an error, for a
    /// template that is not listed or that the provider could not make, and once the session holds as many objects or
    /// state words (those despawned in the last snapshots' time included) as a client takes in one snapshot.
    NetworkObject* Spawn(const NetworkObject& source, Vec3 position = {}, Quat rotation = {},
                         PlayerRef inputAuthority = {}, const BeforeSpawned& beforeSpawned = {});
    template <class T>
    T* Spawn(const T& source, Vec3 position = {}, Quat rotation = {}, PlayerRef inputAuthority = {},
             const BeforeSpawned& beforeSpawned = {});
    /// On the host. Its despawned hooks run with its final state, here and, once they learn of it, on every peer.
    void Despawn(NetworkObject& object);
    NetworkObject* FindObject(NetworkId id) const;
    NetworkBehaviour* FindBehaviour(NetworkBehaviourId id) const;
    template <class T>
    T* FindBehaviour(NetworkBehaviourId id) const {
        return dynamic_cast<T*>(FindBehaviour(id));
    }
    /// Every spawned object, in id order.
    std::vector<NetworkObject*> Objects() const;

    /// The object that stands for a player, on every peer once the host has set it.
    void SetPlayerObject(PlayerRef player, NetworkObject* object);
    NetworkObject* GetPlayerObject(PlayerRef player) const;

    // Input.

    /// That player's input for the tick being simulated: on the host for everyone, on a client for its own player.
    const InputRecord* GetInput(PlayerRef player) const;

    // Messages.

    /// From a client: bytes that reach the host once, in order, or not at all if the session ends. False for more than
    /// the configuration's limit, on the host, or when not connected.
    bool SendReliableDataToServer(std::span<const std::uint8_t> data);
    /// The most bytes of one unreliable message: they fit one datagram.
    static constexpr std::size_t kMaxUnreliableBytes = 1024;
    /// From a client: bytes for the host, on the unreliable channel, unsequenced: a late message is delivered too.
    /// False for more than `kMaxUnreliableBytes`, on the host, or when not connected. `voice` only sorts them in the
    /// statistics, on both sides.
    bool SendUnreliableDataToServer(std::span<const std::uint8_t> data, bool voice = false);
    /// From the host: the same for one client that has joined. False otherwise.
    bool SendUnreliableData(PlayerRef player, std::span<const std::uint8_t> data, bool voice = false);
    /// On the host: counts what the game refused of a client's messages, for `reason`, as the runner counts its own
    /// refusals, toward the limit that lets a client go. The game logs what it refused; the runner adds no line.
    void CountRefusal(PlayerRef player, RefusalReason reason);

    // The rest.

    net::LagCompensation& LagCompensation();
    /// Steps the engine's physics in ticks instead of in frames: the host every tick, a client on forward ticks only.
    void SetSimulatePhysics(bool simulate) { m_simulatePhysics = simulate; }
    bool SimulatesPhysics() const { return m_simulatePhysics; }
    const NetStatistics& Statistics() const;
    /// On the host: the bytes of snapshot entries, by template and by scene object, those that took most first.
    std::vector<ObjectTraffic> SnapshotTrafficByObject() const;

    /// Runs a frame of the runner now instead of in its `OnFrame`: what a test does that drives its own clock.
    void Update();

private:
    friend class NetworkObject;
    friend class NetworkBehaviour;
    friend struct RunnerInternals;  ///< What tests reach of the inside.
    friend bool detail::RouteRpc(detail::RpcBase&, PlayerRef, std::span<const Word>, RpcInfo&);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// For a behaviour's interpolation: the object's words at the two ticks around the render.
    bool TryGetRenderWords(const NetworkObject& object, int offset, int count, std::span<const Word>& from,
                           std::span<const Word>& to, float& alpha, Tick* fromTick, Tick* toTick, bool predicted) const;
    /// An object destroyed while spawned, by whatever destroyed it: it leaves the session without hooks.
    void ForgetDestroyed(NetworkObject& object);

    Ref<NetworkConfig> m_config;  ///< Default: "resources/NetworkConfig".
    bool m_provideInput = true;
    bool m_simulatePhysics = false;
    bool m_autoUpdate = true;  ///< Off for a runner that a test updates.
    std::unique_ptr<detail::RunnerCore> m_core;
};

template <class T>
T* Runner::Spawn(const T& source, Vec3 position, Quat rotation, PlayerRef inputAuthority,
                 const BeforeSpawned& beforeSpawned) {
    if constexpr (std::is_same_v<T, NetworkObject>) {
        return Spawn(static_cast<const NetworkObject&>(source), position, rotation, inputAuthority, beforeSpawned);
    } else {
        const auto* object = source.Owner().template GetComponentInParent<NetworkObject>(Inactive::Include).Get();
        if (!object) return nullptr;
        NetworkObject* spawned = Spawn(*object, position, rotation, inputAuthority, beforeSpawned);
        return spawned ? spawned->Owner().template GetComponentInChildren<T>(Inactive::Include).Get() : nullptr;
    }
}

}  // namespace engine::net
