/*
 * Talks to a lobby over a Transport and turns its replies and the connection's changes into
 * events, which the caller collects through Service. Requests are numbered and queue in pending,
 * so that their answers come out in the order asked, including those given here for requests that
 * cannot be sent. What is asked while connecting is encoded and held until the connection stands.
 * When the connection fails, one Failed event is raised, and requests are then refused here until
 * the next Connect.
 */
#include "engine/net/lobby/lobby_client.h"

#include <deque>

#include "engine/net/lobby/lobby_protocol.h"
#include "engine/net/rpc.h"  // Before the runner, which befriends a function of it.
#include "engine/net/runner.h"

namespace engine::net::detail {
namespace {

using namespace lobby;

/// Silence after which the lobby is taken for gone.
constexpr float kLobbyTimeoutSeconds = 10;

// A time-out or refusal is named by the transport itself. Otherwise the code is read as a reason
// only when it lies between 1 and kShutdownReasonCount - 1; a 0 or a larger number is not cast,
// and becomes DisconnectedByPluginLogic.
ShutdownReason ReasonFor(const TransportEvent& event) {
    switch (event.cause) {
        case DisconnectCause::TimedOut: return ShutdownReason::ConnectionTimeout;
        case DisconnectCause::Refused: return ShutdownReason::ConnectionRefused;
        default:
            // The lobby says why it ended the connection.
            return event.code > 0 && event.code < static_cast<std::uint32_t>(kShutdownReasonCount)
                       ? static_cast<ShutdownReason>(event.code)
                       : ShutdownReason::DisconnectedByPluginLogic;
    }
}

}  // namespace

// Connect leads to Connecting, or straight to Failed when no attempt can start; Connected and
// Failed follow from transport events, and Disconnect returns to Idle from anywhere.
struct LobbyClient::State {
    enum class Phase { Idle, Connecting, Connected, Failed };

    /// A request sent to the lobby, or answered here already and held until those before it are answered.
    struct Pending {
        std::uint32_t request = 0;
        // Empty while the lobby still owes the reply.
        std::optional<LobbyEvent> answer;
    };

    State(const NetClock& clock, float connectTimeoutSeconds)
        : clock(clock), connectTimeoutSeconds(connectTimeoutSeconds) {}

    // The number is returned whether or not the message could go, so the caller can match the
    // event that follows. The given kind is the one the lobby would have replied with, and labels
    // a refusal made here.
    std::uint32_t Request(ClientMessage message, LobbyEvent::Kind answerKind) {
        const std::uint32_t request = nextRequest++;
        // Only message types that have a request field are given the number, which is settled at
        // compile time for each type in the variant.
        std::visit(
            [&](auto& value) {
                if constexpr (requires { value.request; }) value.request = request;
            },
            message);
        const std::optional<ShutdownReason> refused = Send(message);
        // RegisterRoom reads this right after the call to learn whether a registration is under
        // way.
        lastSent = !refused;
        if (!refused) {
            pending.push_back({request, std::nullopt});
        } else {
            const LobbyEvent answer{.kind = answerKind, .reason = *refused, .request = request};
            // With nothing outstanding, the answer goes out at the next Service. Otherwise it
            // waits its turn: while 5 is unanswered, a refused 6 is held behind it.
            if (pending.empty()) {
                ready.push_back(answer);
            } else {
                pending.push_back({request, answer});
            }
        }
        return request;
    }

    /// Sends it, or keeps it until connected. Returns why not, when it cannot go.
    std::optional<ShutdownReason> Send(const ClientMessage& message) {
        std::vector<std::uint8_t> bytes = Encode(message);
        // What the lobby would refuse unread is refused here, so that it is answered.
        if (!DecodeClientMessage(bytes)) return ShutdownReason::InvalidArguments;
        switch (phase) {
            case Phase::Connected:
                if (!transport->Send(peer, Channel::Reliable, bytes)) return ShutdownReason::Error;
                return std::nullopt;
            // This counts as sent, so Request lists it as pending although the bytes leave only
            // when Handle sees the connection made.
            case Phase::Connecting: waiting.push_back(std::move(bytes)); return std::nullopt;
            case Phase::Failed: return failure;
            default: return ShutdownReason::Error;
        }
    }

    // Requests made after this are refused with the stored reason. The transport stays until the
    // next Connect replaces it, so Statistics can still read it.
    void Fail(ShutdownReason reason, std::vector<LobbyEvent>& events) {
        phase = Phase::Failed;
        failure = reason;
        waiting.clear();
        events.push_back({.kind = LobbyEvent::Kind::Failed, .reason = reason});
        // What was answered here still is; what the lobby was to answer never will be.
        for (Pending& entry : pending) {
            if (entry.answer) events.push_back(std::move(*entry.answer));
        }
        pending.clear();
    }

    void Receive(const TransportEvent& message, std::vector<LobbyEvent>& events) {
        std::optional<LobbyEvent> event;
        // Replies are accepted on the reliable channel only. Anything else, or data that does not
        // decode, is counted and dropped, and the connection goes on.
        if (message.channel == Channel::Reliable) event = DecodeLobbyEvent(message.data);
        if (!event) {
            ++malformed;
            return;
        }
        // These answer no entry in pending, so they are passed on at once, whatever is still
        // outstanding.
        if (event->kind == LobbyEvent::Kind::SessionList || event->kind == LobbyEvent::Kind::SeenAt) {
            events.push_back(std::move(*event));
            return;
        }
        const auto answered = std::find_if(pending.begin(), pending.end(), [&](const Pending& entry) {
            return !entry.answer && entry.request == event->request;
        });
        // Only the front entry may be answered: with 7 and 8 outstanding, a reply to 8 is dropped
        // and both stay. The front is one that the lobby owes, because answers held here are
        // released as soon as they reach it.
        if (answered == pending.end() || answered != pending.begin()) {
            ++malformed;  // An answer to nothing asked, or out of turn.
            return;
        }
        pending.pop_front();
        // After a refused registration there is no room to update or unregister. AlreadyRunning
        // leaves the flag as it is, so updates still go out.
        if (event->kind == LobbyEvent::Kind::Registered && event->reason != ShutdownReason::Ok &&
            event->reason != ShutdownReason::AlreadyRunning) {
            hostsRoom = false;
        }
        events.push_back(std::move(*event));
        // Releases the refusals held behind this reply: once 5 is answered, a held 6 follows in
        // the same call, and a 7 that the lobby still owes stops the loop.
        while (!pending.empty() && pending.front().answer) {
            events.push_back(std::move(*pending.front().answer));
            pending.pop_front();
        }
    }

    void Handle(TransportEvent& event, std::vector<LobbyEvent>& events) {
        // A failure can come in the middle of a batch; what follows it in the same batch is
        // skipped here.
        if (event.peer != peer || phase == Phase::Failed || phase == Phase::Idle) return;
        switch (event.kind) {
            case TransportEvent::Kind::Connected:
                phase = Phase::Connected;
                events.push_back({.kind = LobbyEvent::Kind::Connected});
                // Sent in the order asked, which is the order of pending and the one in which
                // Receive expects the replies.
                for (const std::vector<std::uint8_t>& bytes : waiting) transport->Send(peer, Channel::Reliable, bytes);
                waiting.clear();
                break;
            case TransportEvent::Kind::Disconnected:
                // An end that this side asked for is not a failure.
                if (event.cause != DisconnectCause::Local) Fail(ReasonFor(event), events);
                break;
            case TransportEvent::Kind::Received: Receive(event, events); break;
        }
    }

    void Service(std::vector<LobbyEvent>& events) {
        // Delivered before the transport is looked at, so that a request refused before any
        // Connect is answered too.
        events.insert(events.end(), ready.begin(), ready.end());
        ready.clear();
        if (!transport) return;
        received.clear();
        transport->Service(received);
        // A connection that waits longer than `connectTimeoutSeconds` for the lobby's next step times out in the
        // transport: the steps are a round trip each, and on a slow network they take longer in all.
        for (TransportEvent& event : received) Handle(event, events);
        // Messages released by Handle leave now and need not wait for the next call.
        transport->Flush();
    }

    // Requests still pending are dropped without an event, but answers already in ready are kept
    // for the next Service. Calling it again, or before any Connect, does no harm, since only a
    // live phase touches the transport.
    void Disconnect() {
        if (transport && (phase == Phase::Connecting || phase == Phase::Connected)) {
            transport->Flush();  // What was asked last, such as an unregistering, goes first.
            transport->DisconnectNow(peer, 0);
        }
        phase = Phase::Idle;
        hostsRoom = false;
        waiting.clear();
        pending.clear();
    }

    // Held by reference, so the clock has to outlive the client.
    const NetClock& clock;
    float connectTimeoutSeconds;
    std::unique_ptr<Transport> transport;
    PeerId peer = 0;
    Phase phase = Phase::Idle;
    ShutdownReason failure = ShutdownReason::Ok;
    std::uint32_t nextRequest = 1;
    bool lastSent = false;                           ///< Whether the last request went, or waits to go, to the lobby.
    bool hostsRoom = false;                          ///< A room is registered, or asked to be.
    std::vector<std::vector<std::uint8_t>> waiting;  ///< Sent once connected.
    std::deque<Pending> pending;
    std::vector<LobbyEvent> ready;  ///< Answered here, with nothing before them to wait for.
    std::vector<TransportEvent> received;
    std::uint64_t malformed = 0;
};

LobbyClient::LobbyClient(const NetClock& clock, float connectTimeoutSeconds)
    : m_state(std::make_unique<State>(clock, connectTimeoutSeconds)) {}

LobbyClient::~LobbyClient() { m_state->Disconnect(); }

// False means only that the address does not parse, and then an existing connection is left as it
// was. A failure after that returns true and arrives as a Failed event from the next Service, as a
// time-out does.
bool LobbyClient::Connect(const std::string& address) {
    std::uint32_t host = 0;
    std::uint16_t port = 0;
    if (!ParseAddress(address, host, port)) return false;
    State& state = *m_state;
    // The old connection is ended while its transport is still there to send the goodbye.
    state.Disconnect();
    state.transport =
        Transport::Create(state.clock, TransportOptions{.maxPeers = 1,
                                                        .timeoutSeconds = kLobbyTimeoutSeconds,
                                                        .connectTimeoutSeconds = state.connectTimeoutSeconds});
    // Zero stands both for a socket that could not be opened and for a connection that did not
    // start.
    state.peer = state.transport->Open() ? state.transport->Connect(address, std::nullopt) : 0;
    if (state.peer == 0) {
        state.phase = State::Phase::Failed;
        state.failure = ShutdownReason::ConnectionRefused;
        state.ready.push_back({.kind = LobbyEvent::Kind::Failed, .reason = state.failure});
        return true;
    }
    state.phase = State::Phase::Connecting;
    return true;
}

bool LobbyClient::IsConnected() const { return m_state->phase == State::Phase::Connected; }

std::uint32_t LobbyClient::Login(const std::string& lobbyName, const std::string& appId, const std::string& appVersion,
                                 const std::vector<std::uint8_t>& authentication, const std::string& region,
                                 const std::optional<JoinerKey>& joiner) {
    return m_state->Request(LoginMessage{.lobbyName = lobbyName,
                                         .region = region,
                                         .appId = appId,
                                         .appVersion = appVersion,
                                         .authentication = authentication,
                                         .joiner = joiner},
                            LobbyEvent::Kind::LoggedIn);
}

std::uint32_t LobbyClient::RegisterRoom(RoomRegistration room) {
    // Stamped when the call is made, even if the message then waits for the connection.
    room.clockMs = m_state->clock.Milliseconds();
    const std::uint32_t request =
        m_state->Request(RegisterRoomMessage{.room = std::move(room)}, LobbyEvent::Kind::Registered);
    // Set on asking and not on confirmation, so that an update or unregistering made meanwhile is
    // queued behind the registration. Receive clears it if the lobby refuses.
    if (m_state->lastSent) m_state->hostsRoom = true;
    return request;
}

void LobbyClient::UpdateRoom(int playerCount, bool isOpen) {
    // An update takes no request number, and one that cannot be sent is dropped without an event.
    if (m_state->hostsRoom) m_state->Send(UpdateRoomMessage{.playerCount = playerCount, .isOpen = isOpen});
}

void LobbyClient::UnregisterRoom() {
    if (!m_state->hostsRoom) return;
    // Cleared at once, so a second call sends nothing; no reply is awaited.
    m_state->hostsRoom = false;
    m_state->Send(UnregisterRoomMessage{});
}

std::uint32_t LobbyClient::FindRoom(const std::string& name, const std::optional<std::string>& region) {
    return m_state->Request(FindRoomMessage{.name = name, .region = region}, LobbyEvent::Kind::Found);
}

std::uint32_t LobbyClient::FindOpenRoom(const std::vector<RoomName>& skip) {
    return m_state->Request(FindOpenRoomMessage{.skip = skip}, LobbyEvent::Kind::Found);
}

void LobbyClient::Service(std::vector<LobbyEvent>& events) { m_state->Service(events); }

void LobbyClient::Disconnect() { m_state->Disconnect(); }

const TransportStatistics& LobbyClient::Statistics() const {
    // Stands in until the first Connect makes a transport. A reference to a transport's own counts
    // lasts only until the next Connect replaces it.
    static const TransportStatistics none;
    return m_state->transport ? m_state->transport->Statistics() : none;
}

// Counted over the client's whole life: neither Disconnect nor a new Connect resets it.
std::uint64_t LobbyClient::MalformedMessages() const { return m_state->malformed; }

}  // namespace engine::net::detail
