#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/internal/join_ticket.h"
#include "engine/net/internal/refusals.h"
#include "engine/net/internal/session_protocol.h"
#include "engine/net/internal/transport.h"
#include "engine/net/lag_compensation.h"
#include "engine/net/lobby/lobby_client.h"
#include "engine/net/net_sim.h"
#include "engine/net/runner.h"

namespace engine::net::detail {

inline constexpr int kSnapshotHistory = 64;  ///< Ticks of snapshots kept on both sides, as baselines.
inline constexpr int kInputHistory = 128;    ///< Ticks of input kept on both sides.
inline constexpr int kKnownInputs = 64;  ///< Ticks of a client's input that the host keeps to read the next against.
inline constexpr std::size_t kMaxPendingCalls = 4096;

/// A call that a client received before the snapshot that it depends on.
struct PendingCall {
    Tick tick = 0;
    PlayerRef source;
    RpcChannel channel = RpcChannel::Reliable;
    NetworkBehaviourId target;
    std::uint16_t index = 0;
    std::vector<Word> arguments;
};

/// A client, as the host knows it.
struct ClientConnection {
    PeerId peer = 0;
    PlayerRef player;
    bool joined = false;
    /// When its connection was made: it must ask to join within twice the connect time-out.
    std::uint64_t connectedMs = 0;
    Tick acknowledged = 0;            ///< The newest snapshot that it has.
    Tick previouslyAcknowledged = 0;  ///< The one that it acknowledged before: its snapshots' trend.
    std::int32_t snapshotPhase = 0;   ///< Its place in the snapshot cadence, so that the clients' sends spread out.
    Tick newestInput = 0;
    std::int32_t slack = 0;
    std::map<Tick, InputRecord> inputs;
    /// Its newest records as it sent them, by tick: what the first record of its next inputs may be written against.
    std::vector<InputRecord> known;
};

/// An input of this client's own, and how often it has been sent.
struct OwnInput {
    InputRecord record;
    int sends = 0;
};

enum class Role : std::uint8_t { None, Host, Client };
enum class Phase : std::uint8_t { Idle, Starting, Running, Ended };

struct RunnerCore {
    explicit RunnerCore(Runner& owner) : runner(owner), lag(owner) {}
    ~RunnerCore();

    Runner& runner;
    const NetClock* clock = nullptr;
    std::vector<Ref<INetworkRunnerCallbacks>> callbacks;
    Ref<Object> sceneRoot;
    std::optional<NetSimSettings> simulation;

    std::unique_ptr<Transport> transport;
    std::unique_ptr<LobbyClient> lobby;
    std::unique_ptr<NetSimRelay> relay;
    std::vector<LobbyEvent> lobbyEvents;
    std::map<std::uint32_t, LobbyEvent> lobbyAnswers;
    bool lobbyConnected = false;
    std::optional<ShutdownReason> lobbyFailure;
    bool loggedIn = false;
    std::string lobbyName;
    std::string seenAt;  ///< This device's address as the lobby sees it, once logged in.
    // A host whose lobby was lost registers its room again once the lobby answers.
    RoomRegistration hostedRoom;
    std::vector<std::uint8_t> lobbyAuthentication;
    std::optional<std::uint64_t> relistAt;
    std::uint64_t relistWaitMs = 0;
    std::optional<std::uint32_t> relistRequest;
    // A client's way in: the lobby binds its tickets to these keys, and each attempt at a join takes a ticket of its
    // own.
    std::optional<JoinerKeys> joinerKeys;
    std::vector<std::uint8_t> ticket;
    PublicKey hostKey{};  ///< Of the host that the attempt connects to: the ticket's signature names it.
    std::optional<std::uint64_t> handshakeAtMs;  ///< When the attempt's connection was made,
    std::optional<std::uint64_t> answeredAtMs;   ///< and when the host first said a word of the session on it.
    bool welcomed = false;
    std::optional<ShutdownReason> joinFailure;
    std::vector<TransportEvent> transportEvents;
    KeyPair keys;
    // A host's door: the secret that its room's tickets are sealed with, and the tickets taken.
    TicketGate tickets;

    Role role = Role::None;
    Phase phase = Phase::Idle;
    ShutdownReason endReason = ShutdownReason::Ok;
    PlayerRef localPlayer;
    int maxPlayers = 8;
    std::string sessionName;
    bool isVisible = true;
    std::optional<SessionInfo> session;
    std::vector<SessionInfo> sessionList;
    AppSettings appSettings;

    // The tick.
    Tick tick = 0;
    bool isForward = true;
    bool isResimulation = false;
    bool inTick = false;
    /// What happens now belongs to this tick's snapshot: the one being simulated, or else the next.
    Tick SnapshotTick() const { return inTick ? tick : tick + 1; }
    std::uint64_t lastTickMs = 0;
    double tickAccumulator = 0;
    float localAlpha = 0;
    Tick viewFrom = 0;
    Tick viewTo = 0;
    float viewAlpha = 0;

    // Objects, by id.
    std::map<std::uint32_t, Ref<NetworkObject>> objects;
    std::uint32_t nextId = 1;
    std::vector<PlayerState> players;
    std::map<std::uint32_t, std::vector<Word>>
        previousWords;  ///< Of the tick before, for the blend of what this peer simulates.

    // Host.
    std::vector<ClientConnection> clients;
    std::deque<Snapshot> history;
    std::vector<std::pair<Tick, ObjectState>> despawned;  ///< Sent as marks for a while.
    std::int32_t nextPlayer = 2;
    std::map<PlayerRef, InputRecord> hostInputs;  ///< The host's own, for the tick being simulated.
    std::map<PlayerRef, const InputRecord*> tickInputs;

    // Client.
    PeerId server = 0;
    std::deque<Snapshot> received;  ///< By tick, ascending.
    Tick appliedTick = 0;
    Tick latestServerTick = 0;
    double serverTickOffset = 0;  ///< The host's tick is about now / tick length + this.
    bool hasTimeSync = false;
    double leadTicks = 2;
    double slackCorrection = 0;  ///< What the host's word on how early inputs come adds to the lead.
    double jitterTicks = 0;
    double lossRate = 0;
    double lossMargin = 1;    ///< Ticks of lead that make a run of lost datagrams unlikely to lose an input.
    bool lossIsHigh = false;  ///< Each input then goes in every datagram for as long as it can reach the host in time.
    Tick lastSnapshotTick = 0;
    bool resimulationDue = false;  ///< A snapshot came this frame: the owned objects are simulated again from it.
    std::deque<OwnInput> ownInputs;
    Tick inputAck = 0;
    std::deque<PendingCall> pendingCalls;

    NetStatistics statistics;
    /// What was refused of each peer, by its id; 0 for this peer's own calls.
    std::map<PeerId, RefusalTally> refusals;
    /// Joins refused for their tickets, of whichever connection: each ends its connection.
    RefusalTally ticketRefusals;
    /// Snapshot entry bytes on the host: by template index, and by scene object id.
    std::vector<TrafficCount> templateTraffic;
    std::map<std::uint32_t, TrafficCount> sceneObjectTraffic;
    std::vector<SnapshotEntrySize> entrySizes;  ///< Scratch of one encoding.
    std::uint64_t rateWindowStartMs = 0;
    std::uint64_t rateWindowSent = 0;
    std::uint64_t rateWindowReceived = 0;

    net::LagCompensation lag;

    // runner.cpp: what both sides do.
    std::uint64_t Now() const { return clock->Milliseconds(); }
    double TickMs() const;
    /// Ticks from one snapshot of a client to its next, on average: 1 when every tick is sent.
    double SnapshotInterval() const;
    /// Whether the host sends the snapshot of `tick` to a client at that place in the cadence.
    bool SnapshotDue(Tick tick, std::int32_t phase) const;
    const NetworkConfig& Config() const { return runner.Config(); }
    bool IsHost() const { return role == Role::Host; }
    template <class F>
    void Notify(F&& notify);
    void Update();
    void ServiceNetwork();
    void RunTick(bool forward);
    void RunRender();
    void RunChangeHandlers();
    void UpdateRates();
    /// A new transport counts from nothing: the window starts again with it, and the rates of the last one go.
    void RestartRates();
    NetworkObject* Find(NetworkId id) const;
    void Register(NetworkObject& object, NetworkId id, PlayerRef inputAuthority, int templateIndex, Tick spawnTick);
    void ActivateSpawned(NetworkObject& object);
    void RetireObject(NetworkObject& object, bool hasState);
    void RegisterSceneObjects();
    void DespawnEverything();
    ObjectState StateOf(const NetworkObject& object) const;
    bool InvokeCall(NetworkBehaviour& target, std::uint16_t index, std::span<const Word> arguments,
                    const RpcInfo& info);
    /// Sends and counts; false when the transport refused.
    bool SendTo(PeerId peer, Channel channel, const ByteWriter& message, bool keepOrder = true);
    void CountReceived(std::span<const std::uint8_t> message);
    void CountEntries(std::size_t messageBytes);
    bool RouteRpc(RpcBase& rpc, PlayerRef onlyTo, std::span<const Word> arguments, RpcInfo& local);

    // runner_refusals.cpp: what is refused of a peer.
    struct RefusedCall {
        const NetworkBehaviour& target;
        int index = 0;
        PlayerRef source;
    };
    /// Counts a refusal of what `from` sent (0: a call of this peer's own), logging it unless a line about that peer
    /// went out in the last second; on the host, a client that goes past the allowance is let go.
    void Refuse(PeerId from, RefusalReason reason, const RefusedCall* call = nullptr);
    /// Once a frame: the lines about refusals that are due, and the clients let go.
    void HandleRefusals();
    bool IsLetGo(PeerId peer) const;
    /// Who sent it, for a log line.
    std::string Sender(PeerId from, const RefusedCall* call = nullptr) const;

    // runner_session.cpp: starting and ending.
    Task<StartResult> Start(StartArgs args);
    Task<StartResult> ConnectLobby(const AppSettings& settings, const std::string& lobbyName,
                                   const std::vector<std::uint8_t>& authentication);
    Task<StartResult> StartHost(const StartArgs& args, std::string name);
    /// Joins the room that the lobby gave with `ticket`, taking a new ticket for each attempt after the first. For any
    /// open room, a host that makes the connection but says nothing in time is given up at once, and one that does not
    /// answer after a few attempts, so that the player tries another room.
    Task<StartResult> StartClient(const StartArgs& args, RoomLocation room, std::vector<std::uint8_t> ticket,
                                  bool anyRoom);
    Task<LobbyEvent> AwaitLobby(std::uint32_t request);
    Task<StartResult> Join(const StartArgs& args);
    /// A start that failed: reported, and everything of it ended.
    StartResult Fail(ShutdownReason reason, std::string message);
    /// The session's name for a log line: a private room's name is what lets a player in, so it is never shown.
    std::string ShownName() const;
    /// A step of a start that failed, which the start may still get round.
    StartResult Failed(ShutdownReason reason, std::string message);
    void End(ShutdownReason reason, bool tellOthers);
    void HandleLobbyEvents();
    /// On a host that lost the lobby: connects again when it is time, and registers the room as it is now.
    void RelistRoom();

    // runner_host.cpp.
    void HostTicks();
    void HostReceive(const TransportEvent& event);
    void HostJoin(ClientConnection& client, ByteReader& in);
    void HostInputs(ClientConnection& client, ByteReader& in);
    void HostCall(ClientConnection& client, ByteReader& in, Channel channel);
    void HostReliableData(ClientConnection& client, ByteReader& in);
    /// On either side: hands the rest of the message to the game as unreliable data from `source`.
    void ReceiveUnreliableData(PeerId from, PlayerRef source, MessageType type, ByteReader& in);
    void HostDropClient(PeerId peer);
    void HostDropStrangers();
    void HostForward(const NetworkBehaviour& target, const RpcBase& rpc, PlayerRef source, PlayerRef onlyTo,
                     PlayerRef except, std::span<const Word> arguments);
    void HostSnapshots();
    void HostPollOwnInput();
    ClientConnection* ClientByPeer(PeerId peer);
    ClientConnection* ClientByPlayer(PlayerRef player);
    void UpdateRoom();

    // runner_client.cpp.
    void ClientTicks();
    void ClientReceive(const TransportEvent& event);
    void ClientSnapshot(std::span<const std::uint8_t> bytes);
    /// After a frame's datagrams: resimulates once from the newest snapshot, then runs the calls that it allows.
    void ClientReceived();
    void ApplySnapshot(const Snapshot& snapshot);
    void Resimulate(Tick from);
    void ClientCall(ByteReader& in, Channel channel);
    void DeliverPendingCalls();
    void ClientPollInput();
    void ClientSendInputs();
    /// How often each input is sent: enough that the estimated loss is unlikely to keep every copy from the host.
    int InputCopies() const;
    void UpdateTimeSync(Tick snapshotTick);
    double EstimatedServerTick() const;
    double RoundTripTicks() const;
    void UpdateRemoteView();
};

template <class F>
void RunnerCore::Notify(F&& notify) {
    const std::vector<Ref<INetworkRunnerCallbacks>> targets = callbacks;
    for (const Ref<INetworkRunnerCallbacks>& target : targets) {
        if (target) notify(*target);
    }
}

}  // namespace engine::net::detail
