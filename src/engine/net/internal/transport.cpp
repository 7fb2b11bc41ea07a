#include "engine/net/internal/transport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <enet/enet.h>
#include <enet/time.h>
#include <fmt/format.h>
#include <sodium.h>

#include "engine/net/internal/secure_session.h"
#include "engine/net/rpc.h"  // Before the runner, whose friends it declares.
#include "engine/net/runner.h"

namespace engine::net::detail {
namespace {

constexpr std::size_t kChannelCount = 2;
/// ENet reports a time-out as a disconnection with 0, so the codes go over the wire one higher.
constexpr enet_uint32 WireCode(std::uint32_t code) { return code == UINT32_MAX ? code : code + 1; }
/// How many datagrams a goodbye without waiting takes: it is never answered or sent again, so a lost one would leave
/// the other side to wait for the time-out. Each copy is a dozen bytes; at 5% loss all four are lost once in 160,000.
constexpr int kGoodbyeCopies = 4;
/// The longest wait before ENet sends its answer to an unfinished request to connect again: a second, so that a lossy
/// second of latency finishes it in a few seconds, where ENet's own doubling would take most of the time that it may
/// hold its peer. A request that was never meant to finish costs a few dozen bytes a second of answers meanwhile.
constexpr enet_uint32 kMostHalfOpenResendWait = 1000;
/// How long an unfinished request, and then its handshake, keeps its peer whatever comes after it: a player's on a
/// second of latency finishes each in about two, and a stranger must send more than a request every quarter second to
/// keep a room of 8 full of young ones.
constexpr std::uint64_t kHalfOpenShelterMs = 3000;
/// The answer to a request to connect without its address's cookie: a header that no datagram of ENet's has (every
/// flag, and no peer), the id of the request that it answers, which only a sender that made the request knows, and the
/// cookie, which the request brings back as its id. Smaller than the request, so that answering a forged one sends its
/// victim less than the forger spent.
constexpr enet_uint16 kCookieHeader = 0xFFFF;
constexpr std::size_t kCookieDatagramBytes = sizeof(enet_uint16) + 2 * sizeof(enet_uint32);
/// More requests a second answered with a cookie than a crowd of fair players who connect at once would send (each
/// sends one, and one again for each loss or repeat), which the log tells of as a flood.
constexpr std::uint64_t kCookieFloodPerSecond = 100;
/// The log tells of the requests turned away at most once a second.
constexpr std::uint64_t kRequestLogIntervalMs = 1000;
/// Addresses counted for the log's line, at most: a flood may come from any number.
constexpr std::size_t kMostLoggedAddresses = 4096;

class EnetTransport;
/// The transport whose host is being served on this thread: ENet's hook for what arrives tells it nothing else.
thread_local EnetTransport* t_serving = nullptr;
int ENET_CALLBACK InterceptDatagram(ENetHost* host, ENetEvent* event);

void InitialiseDatagrams() {
    static const bool ready = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    if (!ready) throw std::runtime_error("The network library cannot start");
}

std::string FormatAddress(const ENetAddress& address) {
    const std::uint32_t host = ENET_NET_TO_HOST_32(address.host);
    return fmt::format("{}.{}.{}.{}:{}", host >> 24, (host >> 16) & 255, (host >> 8) & 255, host & 255, address.port);
}

/// What a listener did with the requests to connect that took no peer, and the line that tells of it: the first one
/// turned away in full at once, then at most a line a second with the counts of the rest. Requests answered with a
/// cookie are what every player's first request is, so they are told of only in a flood.
class RequestLog {
public:
    enum class Kind : std::uint8_t { Cookie, NotTheGames, NoRoom, GivenUp, Count };

    explicit RequestLog(std::function<void(const std::string&)> log) : m_log(std::move(log)) {}

    void Count(Kind kind, const ENetAddress& from, std::uint64_t nowMs) {
        if (!m_log) return;
        if (kind != Kind::Cookie && !Unlogged() && IsDue(nowMs)) {
            m_log(fmt::format(
                "{} {}: {}",
                kind == Kind::GivenUp ? "Gave up a request to connect from" : "Dropped a request to connect from",
                FormatAddress(from), Why(kind)));
            m_loggedAtMs = nowMs;
            return;
        }
        ++m_counts[static_cast<std::size_t>(kind)];
        if (m_addresses.size() < kMostLoggedAddresses) m_addresses.insert(from.host);
    }

    /// Writes the line of counts when one is due. Cookies alone, fewer than a flood, go untold.
    void Flush(std::uint64_t nowMs) {
        if (!m_log || nowMs - m_windowMs < kRequestLogIntervalMs) return;
        if (Unlogged() || m_counts[0] >= kCookieFloodPerSecond) {
            if (IsDue(nowMs)) WriteCounts(nowMs);
            return;
        }
        m_counts = {};
        m_addresses.clear();
        m_windowMs = nowMs;
    }

private:
    static const char* Why(Kind kind) {
        switch (kind) {
            case Kind::Cookie: return "answered with a cookie";
            case Kind::NotTheGames: return "not the game's";
            case Kind::NoRoom: return "every place is taken";
            case Kind::GivenUp: return "unfinished, for its time or for a newer one";
            case Kind::Count: break;
        }
        return "";
    }

    std::uint64_t Unlogged() const {
        std::uint64_t sum = 0;
        for (std::size_t kind = 1; kind < m_counts.size(); ++kind) sum += m_counts[kind];
        return sum;
    }
    bool IsDue(std::uint64_t nowMs) const { return !m_loggedAtMs || nowMs - *m_loggedAtMs >= kRequestLogIntervalMs; }

    void WriteCounts(std::uint64_t nowMs) {
        std::string counts;
        for (std::size_t kind = 0; kind < m_counts.size(); ++kind) {
            if (m_counts[kind] == 0) continue;
            counts += fmt::format("{}{} {}", counts.empty() ? "" : ", ", m_counts[kind], Why(static_cast<Kind>(kind)));
        }
        m_log(fmt::format("Requests to connect since the last line, from {}{} address{}: {}",
                          m_addresses.size() >= kMostLoggedAddresses ? "at least " : "", m_addresses.size(),
                          m_addresses.size() == 1 ? "" : "es", counts));
        m_counts = {};
        m_addresses.clear();
        m_loggedAtMs = m_windowMs = nowMs;
    }

    std::function<void(const std::string&)> m_log;
    std::array<std::uint64_t, static_cast<std::size_t>(Kind::Count)> m_counts{};
    std::set<enet_uint32> m_addresses;
    std::uint64_t m_windowMs = 0;  ///< Since when the counts run.
    std::optional<std::uint64_t> m_loggedAtMs;
};

bool ToEnetAddress(const std::string& text, ENetAddress& address) {
    std::uint32_t host = 0;
    std::uint16_t port = 0;
    if (!ParseAddress(text, host, port)) return false;
    address.host = ENET_HOST_TO_NET_32(host);
    address.port = port;
    return true;
}

/// A connection as this side knows it. ENet's peer points back at it.
struct Connection {
    PeerId id = 0;
    ENetPeer* peer = nullptr;
    SecureSession session;
    bool outgoing = false;
    bool connected = false;  ///< `Connected` was raised.
    bool closing = false;    ///< `Disconnect` was called.
    std::uint32_t closingCode = 0;
    std::uint64_t started = 0;
    /// When the last datagram of it that authenticated arrived (or the datagrams' own handshake finished).
    std::uint64_t lastHeard = 0;
    bool spoke = false;  ///< A payload of the other side arrived.
    /// The handshake's last word, which waits for the first message so that both go in one datagram.
    std::vector<std::uint8_t> finish;
};

/// A peer of a listening host that a request to connect took and that has not finished ENet's handshake, as this side
/// has seen it: by the request's id, since when.
struct HalfOpen {
    bool tracked = false;
    enet_uint32 connectId = 0;
    std::uint64_t since = 0;
};

class EnetTransport final : public Transport {
public:
    EnetTransport(const NetClock& clock, TransportOptions options)
        : m_clock(clock), m_setsTime(&clock != &RealClock()), m_options(options), m_requests(m_options.log) {
        InitialiseDatagrams();
        InitialiseEncryption();
    }

    ~EnetTransport() override {
        for (auto& key : m_cookieKeys) sodium_memzero(key.data(), key.size());
        if (!m_host) return;
        // A game that quits ends here, with no time to hear an acknowledgement: whatever `Disconnect` queued that has
        // not gone yet goes now, and each connection hears its goodbye.
        Flush();
        for (auto& [id, connection] : m_connections) SayGoodbye(*connection->peer, WireCode(connection->closingCode));
        enet_host_destroy(m_host);
    }

    bool Listen(const std::string& address, const KeyPair& keys) override {
        ENetAddress bound{};
        if (m_host || !ToEnetAddress(address, bound) || !CreateHost(&bound)) return false;
        m_keys = keys;
        return true;
    }

    bool Open() override {
        ENetAddress any{.host = ENET_HOST_ANY, .port = 0};
        return !m_host && CreateHost(&any);
    }

    PeerId Connect(const std::string& address, const std::optional<PublicKey>& serverKey) override {
        ENetAddress target{};
        if (!m_host || !ToEnetAddress(address, target) || target.port == 0) return 0;
        SyncTime();
        ENetPeer* peer = enet_host_connect(m_host, &target, kChannelCount, kConnectTag);
        if (!peer) return 0;
        Connection& connection = Adopt(peer, SecureSession::Client(serverKey));
        connection.outgoing = true;
        return connection.id;
    }

    bool Send(PeerId id, Channel channel, std::span<const std::uint8_t> payload, bool keepOrder) override {
        Connection* connection = Find(id);
        if (!connection || !connection->connected || connection->closing || payload.size() > m_options.maxPacketBytes ||
            !connection->session.Seal(channel, payload, m_sealed)) {
            return false;
        }
        SendFinish(*connection);
        const enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE
                                  : keepOrder                  ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT
                                                               : ENET_PACKET_FLAG_UNSEQUENCED;
        return SendRaw(*connection, channel, m_sealed, flags);
    }

    void Disconnect(PeerId id, std::uint32_t code) override {
        Connection* connection = Find(id);
        if (!connection || connection->closing) return;
        connection->closing = true;
        connection->closingCode = code;
        SendFinish(*connection);
        SyncTime();
        if (connection->peer->state == ENET_PEER_STATE_CONNECTED) {
            enet_peer_disconnect_later(connection->peer, WireCode(code));
            return;
        }
        // Still connecting: ENet would drop it without an event.
        const bool known = connection->outgoing || connection->connected;
        SayGoodbye(*connection->peer, WireCode(code));
        HarvestCounters();
        if (known) m_later.push_back(Ended(id, DisconnectCause::Local, 0));
        Forget(id);
    }

    void DisconnectNow(PeerId id, std::uint32_t code) override {
        Connection* connection = Find(id);
        if (!connection) return;
        SayGoodbye(*connection->peer, WireCode(code));
        HarvestCounters();
        Forget(id);
    }

    void Service(std::vector<TransportEvent>& events) override {
        for (TransportEvent& event : m_later) events.push_back(std::move(event));
        m_later.clear();
        if (!m_host) return;
        SendFinishes();
        ENetEvent event;
        m_events = &events;
        for (;;) {
            SyncTime();
            EnetTransport* const outer = std::exchange(t_serving, this);
            const int served = enet_host_service(m_host, &event, 0);
            t_serving = outer;
            if (served <= 0) break;
            Handle(event, events);
        }
        m_events = nullptr;
        HarvestCounters();
        m_requests.Flush(m_clock.Milliseconds());
        ExpireHalfOpen();
        ExpireHandshakes(events);
        ExpireSilentPeers(events);
        HoldResendWaits();
    }

    void Flush() override {
        if (!m_host) return;
        SendFinishes();
        SyncTime();
        enet_host_flush(m_host);
        HarvestCounters();
    }

    std::string LocalAddress() const override {
        ENetAddress address{};
        if (!m_host || enet_socket_get_address(m_host->socket, &address) != 0) return "";
        if (address.host == ENET_HOST_ANY) address.host = ENET_HOST_TO_NET_32(0x7F000001);
        return FormatAddress(address);
    }

    std::string PeerAddress(PeerId id) const override {
        const Connection* connection = Find(id);
        return connection ? FormatAddress(connection->peer->address) : "";
    }

    float RoundTripTime(PeerId id) const override {
        const Connection* connection = Find(id);
        return connection ? static_cast<float>(connection->peer->roundTripTime) / 1000 : 0;
    }

    const TransportStatistics& Statistics() const override { return m_statistics; }

    /// Whether ENet may read the datagram that has just arrived. A datagram for no peer is a request to connect, the
    /// answer with a cookie to one, or nothing; a request is checked before it takes a peer, and room is made for one
    /// that passes.
    bool Admits() {
        const enet_uint8* data = m_host->receivedData;
        const std::size_t size = m_host->receivedDataLength;
        enet_uint16 field = 0;
        if (size < sizeof field) return true;  // ENet drops it itself.
        std::memcpy(&field, data, sizeof field);
        field = ENET_NET_TO_HOST_16(field);
        if (field == kCookieHeader) {
            if (size == kCookieDatagramBytes) TakeCookie(m_host->receivedAddress, data + sizeof field);
            return false;
        }
        // For a peer that ENet knows, it checks the address and the session itself.
        if (const std::size_t index = field & ENET_PROTOCOL_MAXIMUM_PEER_ID; index != ENET_PROTOCOL_MAXIMUM_PEER_ID) {
            if (index < m_host->peerCount && m_host->peers[index].address.host == m_host->receivedAddress.host &&
                m_host->peers[index].address.port == m_host->receivedAddress.port) {
                m_heard[index] = m_clock.Milliseconds();
            }
            return true;
        }
        const std::size_t offset =
            (field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : sizeof(enet_uint16);
        ENetProtocolConnect request{};
        const bool isRequest = size >= offset + sizeof request && (field & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) == 0 &&
                               (std::memcpy(&request, data + offset, sizeof request), true) &&
                               (request.header.command & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
        if (!isRequest) return false;  // ENet would ignore it too.
        const ENetAddress& from = m_host->receivedAddress;
        if (!m_keys || ENET_NET_TO_HOST_32(request.data) != kConnectTag ||
            ENET_NET_TO_HOST_32(request.channelCount) != kChannelCount) {
            ++m_statistics.refusedRequests;
            if (m_keys) m_requests.Count(RequestLog::Kind::NotTheGames, from, m_clock.Milliseconds());
            return false;
        }
        // A repeat of a request that holds a peer already: ENet knows it, and ignores it.
        if (HoldsPeer(from, request.connectID)) return true;
        if (!HasCookie(from, request.connectID)) {
            AnswerWithCookie(from, request.connectID);
            return false;
        }
        if (!MakeRoomFor()) {
            ++m_statistics.refusedRequests;
            m_requests.Count(RequestLog::Kind::NoRoom, from, m_clock.Milliseconds());
            return false;
        }
        return true;
    }

private:
    bool CreateHost(const ENetAddress* address) {
        m_host =
            enet_host_create(address, static_cast<std::size_t>(std::max(1, m_options.maxPeers)), kChannelCount, 0, 0);
        if (!m_host) return false;
        m_host->intercept = &InterceptDatagram;
        m_halfOpen.assign(m_host->peerCount, {});
        m_heard.assign(m_host->peerCount, 0);
        m_host->maximumPacketSize = m_options.maxPacketBytes + SecureSession::Overhead;
        m_host->maximumWaitingData = std::max<std::size_t>(m_options.maxWaitingBytes, m_host->maximumPacketSize);
        return true;
    }

    /// ENet reads the time of its own accord; a clock other than the real one must tell it first.
    void SyncTime() const {
        if (m_setsTime) enet_time_set(static_cast<enet_uint32>(m_clock.Milliseconds()));
    }

    static std::uint32_t ToMilliseconds(float seconds) {
        return static_cast<std::uint32_t>(std::clamp(seconds * 1000.0f, 1.0f, 86'400'000.0f));
    }

    Connection& Adopt(ENetPeer* peer, SecureSession session) {
        auto connection =
            std::make_unique<Connection>(Connection{.id = m_nextId++, .peer = peer, .session = std::move(session)});
        connection->started = m_clock.Milliseconds();
        connection->lastHeard = connection->started;
        // This side ends a silent connection itself (`ExpireSilentPeers`); ENet's own limit is only the last resort.
        const std::uint32_t timeout = ToMilliseconds(m_options.timeoutSeconds * 4);
        enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, timeout, timeout);
        peer->data = connection.get();
        Connection& adopted = *connection;
        m_connections.emplace(adopted.id, std::move(connection));
        return adopted;
    }

    /// Ends the peer at once, telling the other side `wireCode` in several datagrams, none of which is answered. ENet's
    /// own `enet_peer_disconnect_now` sends one, and none at all to a peer whose graceful disconnect is on its way.
    void SayGoodbye(ENetPeer& peer, enet_uint32 wireCode) {
        SyncTime();
        if (peer.state != ENET_PEER_STATE_DISCONNECTED && peer.state != ENET_PEER_STATE_ZOMBIE) {
            enet_peer_reset_queues(&peer);
            ENetProtocol goodbye{};
            goodbye.header.command = static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_DISCONNECT) |
                                     static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED);
            goodbye.header.channelID = 0xFF;
            goodbye.disconnect.data = ENET_HOST_TO_NET_32(wireCode);
            for (int copy = 0; copy < kGoodbyeCopies; ++copy) {
                // A flush each, so that each copy is a datagram of its own.
                enet_peer_queue_outgoing_command(&peer, &goodbye, nullptr, 0, 0);
                enet_host_flush(m_host);
            }
        }
        enet_peer_reset(&peer);
    }

    Connection* Find(PeerId id) const {
        const auto found = m_connections.find(id);
        return found == m_connections.end() ? nullptr : found->second.get();
    }

    void Forget(PeerId id) {
        if (Connection* connection = Find(id)) connection->peer->data = nullptr;
        m_connections.erase(id);
    }

    bool SendRaw(Connection& connection, Channel channel, std::span<const std::uint8_t> bytes, enet_uint32 flags) {
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        if (!packet) return false;
        if (enet_peer_send(connection.peer, static_cast<enet_uint8>(channel), packet) != 0) {
            enet_packet_destroy(packet);
            return false;
        }
        return true;
    }

    static TransportEvent Ended(PeerId id, DisconnectCause cause, std::uint32_t code) {
        return {.kind = TransportEvent::Kind::Disconnected, .peer = id, .cause = cause, .code = code};
    }

    void Handle(const ENetEvent& event, std::vector<TransportEvent>& events) {
        auto* connection = static_cast<Connection*>(event.peer->data);
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: return OnConnect(event, connection);
            case ENET_EVENT_TYPE_RECEIVE:
                if (connection) OnReceive(*connection, static_cast<Channel>(event.channelID), *event.packet, events);
                enet_packet_destroy(event.packet);
                return;
            case ENET_EVENT_TYPE_DISCONNECT:
                if (connection) OnDisconnect(*connection, event.data, events);
                return;
            case ENET_EVENT_TYPE_NONE: return;
        }
    }

    void OnConnect(const ENetEvent& event, Connection* connection) {
        // Jitter alone would make ENet hold back unreliable packets, which are the ones that must arrive on time. Set
        // only now: a connection request whose settings differ from the answer fails.
        event.peer->packetThrottleDeceleration = 0;
        if (connection) {
            connection->lastHeard = m_clock.Milliseconds();
            SendRaw(*connection, Channel::Reliable, connection->session.Hello(), ENET_PACKET_FLAG_RELIABLE);
            return;
        }
        if (!m_keys || event.data != kConnectTag) {
            SyncTime();
            enet_peer_disconnect_now(event.peer, WireCode(0));
            return;
        }
        Adopt(event.peer, SecureSession::Server(*m_keys));
    }

    void OnReceive(Connection& connection, Channel channel, const ENetPacket& packet,
                   std::vector<TransportEvent>& events) {
        const SecureSession::Outcome outcome =
            connection.session.Open(channel, {packet.data, packet.dataLength}, m_opened, m_reply);
        if (outcome != SecureSession::Outcome::Rejected && outcome != SecureSession::Outcome::Refused) {
            connection.lastHeard = m_clock.Milliseconds();
        }
        if (outcome == SecureSession::Outcome::Rejected || outcome == SecureSession::Outcome::Refused) {
            ++m_statistics.rejected;
        }
        if (outcome == SecureSession::Outcome::Refused) return Refuse(connection, events);
        const bool established = connection.session.TakeEstablished();
        if (!m_reply.empty() && established && connection.outgoing) {
            // The last word waits for the first message, if the owner sends one before it flushes or serves again,
            // that the listener has both at once.
            connection.finish = m_reply;
        } else if (!m_reply.empty()) {
            SendRaw(connection, Channel::Reliable, m_reply, ENET_PACKET_FLAG_RELIABLE);
        }
        if (established && !connection.closing) {
            connection.connected = true;
            events.push_back({.kind = TransportEvent::Kind::Connected, .peer = connection.id});
        }
        if (outcome == SecureSession::Outcome::Payload) connection.spoke = true;
        if (outcome == SecureSession::Outcome::Payload && connection.connected && !connection.closing) {
            events.push_back(
                {.kind = TransportEvent::Kind::Received, .peer = connection.id, .channel = channel, .data = m_opened});
        }
    }

    void Refuse(Connection& connection, std::vector<TransportEvent>& events) {
        const PeerId id = connection.id;
        if (connection.outgoing) events.push_back(Ended(id, DisconnectCause::Refused, 0));
        SyncTime();
        enet_peer_disconnect_now(connection.peer, WireCode(0));
        Forget(id);
    }

    void OnDisconnect(Connection& connection, enet_uint32 data, std::vector<TransportEvent>& events) {
        const PeerId id = connection.id;
        const std::uint32_t code = data == 0 ? 0 : data - 1;
        if (connection.closing) {
            if (connection.outgoing || connection.connected) events.push_back(Ended(id, DisconnectCause::Local, 0));
        } else if (connection.connected) {
            events.push_back(Ended(id, data == 0 ? DisconnectCause::TimedOut : DisconnectCause::Closed, code));
        } else if (connection.outgoing) {
            // Before this side's handshake is done, only the other side's handshake ends a connection.
            events.push_back(Ended(id, data == 0 ? DisconnectCause::TimedOut : DisconnectCause::Refused, code));
        }
        Forget(id);
    }

    /// Ends a connection that this side has given up on, telling the other side that it timed out rather than that it
    /// was closed with a code: a client let go for its silence must not take it for its host's leaving.
    void TimeOut(PeerId id) {
        SayGoodbye(*Find(id)->peer, 0);
        HarvestCounters();
        Forget(id);
    }

    /// An attempt ends when the other side has been silent for too long, or when it has taken too long in all. Once
    /// the datagrams' own handshake is done, any datagram of the other side counts as a word: on a lossy second of
    /// latency the next step can take several resends, while the other side's own resends and acknowledgements come.
    void ExpireHandshakes(std::vector<TransportEvent>& events) {
        const std::uint64_t now = m_clock.Milliseconds();
        const std::uint64_t step = ToMilliseconds(m_options.connectTimeoutSeconds);
        const std::uint64_t limit = ToMilliseconds(m_options.handshakeLimitSeconds);
        std::vector<PeerId> expired;
        for (const auto& [id, connection] : m_connections) {
            const ENetPeer& peer = *connection->peer;
            const std::uint64_t heard =
                peer.state == ENET_PEER_STATE_CONNECTED
                    ? std::max(connection->lastHeard, m_heard[static_cast<std::size_t>(&peer - m_host->peers)])
                    : connection->lastHeard;
            if (!connection->connected && !connection->closing &&
                (now - heard >= step || now - connection->started >= limit)) {
                expired.push_back(id);
            }
        }
        for (const PeerId id : expired) {
            const Connection& connection = *Find(id);
            if (connection.outgoing) {
                events.push_back(Ended(id, DisconnectCause::TimedOut, 0));
            } else {
                m_requests.Count(RequestLog::Kind::GivenUp, connection.peer->address, now);
            }
            TimeOut(id);
        }
    }

    /// A connection is alive while payloads that authenticate come from it, or ENet's acknowledgements of its own
    /// pings and packets: ENet's acknowledgements alone stop for a while on a lossy link, and an idle connection (to
    /// a lobby) carries nothing else.
    void ExpireSilentPeers(std::vector<TransportEvent>& events) {
        const std::uint64_t timeout = ToMilliseconds(m_options.timeoutSeconds);
        const std::uint64_t now = m_clock.Milliseconds();
        std::vector<PeerId> silent;
        for (const auto& [id, connection] : m_connections) {
            const bool acknowledged =
                ENET_TIME_DIFFERENCE(m_host->serviceTime, connection->peer->lastReceiveTime) < timeout;
            if (connection->connected && !connection->closing && !acknowledged &&
                now - connection->lastHeard >= timeout) {
                silent.push_back(id);
            }
        }
        for (const PeerId id : silent) {
            events.push_back(Ended(id, DisconnectCause::TimedOut, 0));
            TimeOut(id);
        }
    }

    /// ENet doubles a reliable packet's wait before each resend, without end: after a few losses in a row it would wait
    /// for minutes, holding back every reliable packet behind it. Hold the wait to about one round trip, and the
    /// answers to unfinished requests to connect to a second.
    void HoldResendWaits() {
        for (const auto& [id, connection] : m_connections) {
            ENetPeer& peer = *connection->peer;
            HoldResendWaits(peer, std::max<enet_uint32>(100, peer.roundTripTime + 2 * peer.roundTripTimeVariance),
                            !connection->connected);
        }
        for (ENetPeer* peer = m_host->peers; peer < m_host->peers + m_host->peerCount; ++peer) {
            if (IsHalfOpen(*peer)) HoldResendWaits(*peer, kMostHalfOpenResendWait, true);
        }
    }

    /// ENet looks for a packet to resend only at the peer's next time-out, which it set by the wait that the packet
    /// had when it went. During a handshake that moves with the held wait (`atOnce`): a lossy second of latency would
    /// otherwise hold its next step back for six seconds, longer than either side waits in silence.
    static void HoldResendWaits(ENetPeer& peer, enet_uint32 most, bool atOnce) {
        for (ENetListIterator each = enet_list_begin(&peer.sentReliableCommands);
             each != enet_list_end(&peer.sentReliableCommands); each = enet_list_next(each)) {
            auto& command = *reinterpret_cast<ENetOutgoingCommand*>(each);
            command.roundTripTimeout = std::min(command.roundTripTimeout, most);
            const enet_uint32 due = command.sentTime + command.roundTripTimeout;
            if (atOnce && ENET_TIME_LESS(due, peer.nextTimeout)) peer.nextTimeout = due;
        }
    }

    /// A peer that a request took, which has not finished ENet's handshake: nothing of this side knows of it yet.
    static bool IsHalfOpen(const ENetPeer& peer) {
        return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT && peer.data == nullptr;
    }

    /// Notes since when each half-open peer has been held, by its request.
    void TrackHalfOpen() {
        const std::uint64_t now = m_clock.Milliseconds();
        for (std::size_t i = 0; i < m_host->peerCount; ++i) {
            const ENetPeer& peer = m_host->peers[i];
            HalfOpen& seen = m_halfOpen[i];
            if (!IsHalfOpen(peer)) {
                seen.tracked = false;
            } else if (!seen.tracked || seen.connectId != peer.connectID) {
                seen = {.tracked = true, .connectId = peer.connectID, .since = now};
            }
        }
    }

    /// Ends a half-open peer, telling the other side that it timed out: a player whose request it was tries again.
    void DropHalfOpen(ENetPeer& peer) {
        m_requests.Count(RequestLog::Kind::GivenUp, peer.address, m_clock.Milliseconds());
        SyncTime();
        enet_peer_disconnect_now(&peer, 0);
        m_halfOpen[static_cast<std::size_t>(&peer - m_host->peers)].tracked = false;
        ++m_statistics.expiredRequests;
    }

    void ExpireHalfOpen() {
        if (!m_keys) return;
        TrackHalfOpen();
        const std::uint64_t now = m_clock.Milliseconds();
        for (std::size_t i = 0; i < m_host->peerCount; ++i) {
            if (m_halfOpen[i].tracked && now - m_halfOpen[i].since >= ToMilliseconds(m_options.halfOpenSeconds)) {
                DropHalfOpen(m_host->peers[i]);
            }
        }
    }

    /// Whether a request that holds a peer has this id: a repeat of it, which changes nothing.
    bool HoldsPeer(const ENetAddress& from, enet_uint32 connectId) const {
        for (const ENetPeer* peer = m_host->peers; peer < m_host->peers + m_host->peerCount; ++peer) {
            if (peer->state != ENET_PEER_STATE_DISCONNECTED && peer->address.host == from.host &&
                peer->address.port == from.port && peer->connectID == connectId) {
                return true;
            }
        }
        return false;
    }

    /// Before ENet reads a request that brought its cookie: when every peer is taken, a connection that has said
    /// nothing since its handshake gives way where such ones do, the oldest first, and else the oldest unfinished one
    /// that is no longer too young to have finished. False when none may.
    bool MakeRoomFor() {
        TrackHalfOpen();
        const std::uint64_t now = m_clock.Milliseconds();
        ENetPeer* oldest = nullptr;
        std::uint64_t oldestSince = 0;
        bool oldestSilent = false;
        for (std::size_t i = 0; i < m_host->peerCount; ++i) {
            ENetPeer& peer = m_host->peers[i];
            if (peer.state == ENET_PEER_STATE_DISCONNECTED) return true;
            // A connection past the datagrams' handshake that has not finished this side's gives way as a request
            // does: else a stranger who finishes the first, a datagram more, and never the second would hold its peer
            // for as long as a handshake may take.
            const auto* connection = static_cast<const Connection*>(peer.data);
            const bool incoming = connection && !connection->outgoing && !connection->closing;
            const bool silent = incoming && connection->connected && !connection->spoke && m_options.silentGivesWay;
            std::uint64_t since = 0;
            if (m_halfOpen[i].tracked) {
                since = m_halfOpen[i].since;
            } else if (incoming && (silent || !connection->connected)) {
                since = connection->started;
            } else {
                continue;
            }
            if (!silent && now - since < kHalfOpenShelterMs) continue;
            if (!oldest || (silent && !oldestSilent) || (silent == oldestSilent && since < oldestSince)) {
                oldest = &peer;
                oldestSince = since;
                oldestSilent = silent;
            }
        }
        if (!oldest) return false;
        if (auto* connection = static_cast<Connection*>(oldest->data)) {
            ++m_statistics.expiredRequests;
            m_requests.Count(RequestLog::Kind::GivenUp, oldest->address, now);
            const PeerId id = connection->id;
            if (connection->connected) Raise(Ended(id, DisconnectCause::TimedOut, 0));
            TimeOut(id);
        } else {
            DropHalfOpen(*oldest);
        }
        return true;
    }

    /// Raises an event from inside ENet's service, or from a call, for the next `Service` to hand on.
    void Raise(TransportEvent event) {
        if (m_events) {
            m_events->push_back(std::move(event));
        } else {
            m_later.push_back(std::move(event));
        }
    }

    /// The cookie of an address by one of the keys: the first bytes of a keyed hash of the address and port.
    static enet_uint32 Cookie(const ENetAddress& from, const std::array<std::uint8_t, crypto_shorthash_KEYBYTES>& key) {
        std::array<std::uint8_t, sizeof from.host + sizeof from.port> message{};
        std::memcpy(message.data(), &from.host, sizeof from.host);
        std::memcpy(message.data() + sizeof from.host, &from.port, sizeof from.port);
        std::array<std::uint8_t, crypto_shorthash_BYTES> hash{};
        crypto_shorthash(hash.data(), message.data(), message.size(), key.data());
        enet_uint32 cookie = 0;
        std::memcpy(&cookie, hash.data(), sizeof cookie);
        return cookie;
    }

    /// A new key every `kCookieSeconds`, the one before it still taken, so that a cookie lasts that long at least.
    void RotateCookieKeys() {
        const std::uint64_t epoch = m_clock.Milliseconds() / ToMilliseconds(kCookieSeconds);
        if (m_cookieEpoch == epoch) return;
        if (m_cookieEpoch && *m_cookieEpoch + 1 == epoch) {
            m_cookieKeys[1] = m_cookieKeys[0];
        } else {
            randombytes_buf(m_cookieKeys[1].data(), m_cookieKeys[1].size());
        }
        randombytes_buf(m_cookieKeys[0].data(), m_cookieKeys[0].size());
        m_cookieEpoch = epoch;
    }

    bool HasCookie(const ENetAddress& from, enet_uint32 connectId) {
        RotateCookieKeys();
        return std::ranges::any_of(m_cookieKeys, [&](const auto& key) { return Cookie(from, key) == connectId; });
    }

    /// Answers a request with the cookie of its address, keeping nothing of it.
    void AnswerWithCookie(const ENetAddress& from, enet_uint32 connectId) {
        RotateCookieKeys();
        const enet_uint16 header = ENET_HOST_TO_NET_16(kCookieHeader);
        const enet_uint32 cookie = Cookie(from, m_cookieKeys[0]);
        std::array<std::uint8_t, kCookieDatagramBytes> datagram{};
        std::memcpy(datagram.data(), &header, sizeof header);
        std::memcpy(datagram.data() + sizeof header, &connectId, sizeof connectId);
        std::memcpy(datagram.data() + sizeof header + sizeof connectId, &cookie, sizeof cookie);
        ENetBuffer buffer{};
        buffer.data = datagram.data();
        buffer.dataLength = datagram.size();
        if (enet_socket_send(m_host->socket, &from, &buffer, 1) > 0) {
            m_statistics.bytesSent += datagram.size();
            ++m_statistics.datagramsSent;
        }
        ++m_statistics.cookiesSent;
        m_requests.Count(RequestLog::Kind::Cookie, from, m_clock.Milliseconds());
    }

    /// A listener's answer to a request of this side's: the request goes again at once, with the cookie as its id.
    /// Only the answer to the request as it stands now counts, from where it went: an answer to an earlier copy, or
    /// from anyone else, changes nothing.
    void TakeCookie(const ENetAddress& from, const enet_uint8* body) {
        enet_uint32 answered = 0, cookie = 0;
        std::memcpy(&answered, body, sizeof answered);
        std::memcpy(&cookie, body + sizeof answered, sizeof cookie);
        for (auto& [id, connection] : m_connections) {
            ENetPeer& peer = *connection->peer;
            if (!connection->outgoing || peer.state != ENET_PEER_STATE_CONNECTING || peer.connectID != answered ||
                peer.address.host != from.host || peer.address.port != from.port) {
                continue;
            }
            connection->lastHeard = m_clock.Milliseconds();
            BringBackCookie(peer, cookie);
            return;
        }
    }

    /// Sends the handshake's last word, if it still waits.
    void SendFinish(Connection& connection) {
        if (connection.finish.empty()) return;
        SendRaw(connection, Channel::Reliable, connection.finish, ENET_PACKET_FLAG_RELIABLE);
        connection.finish.clear();
    }

    /// A last word whose owner flushes or serves again without a first message goes alone.
    void SendFinishes() {
        for (auto& [id, connection] : m_connections) SendFinish(*connection);
    }

    void HarvestCounters() {
        m_statistics.bytesSent += m_host->totalSentData;
        m_statistics.bytesReceived += m_host->totalReceivedData;
        m_statistics.datagramsSent += m_host->totalSentPackets;
        m_statistics.datagramsReceived += m_host->totalReceivedPackets;
        m_host->totalSentData = m_host->totalReceivedData = m_host->totalSentPackets = m_host->totalReceivedPackets = 0;
    }

    const NetClock& m_clock;
    const bool m_setsTime;
    const TransportOptions m_options;
    ENetHost* m_host = nullptr;
    std::optional<KeyPair> m_keys;
    PeerId m_nextId = 1;
    std::map<PeerId, std::unique_ptr<Connection>> m_connections;  ///< Ordered, so that time-outs come in order.
    std::vector<TransportEvent> m_later;                          ///< Raised by a call, handed on by `Service`.
    std::vector<std::uint64_t> m_heard;               ///< By ENet's peer: when a datagram of it last came, of any kind.
    std::vector<HalfOpen> m_halfOpen;                 ///< By ENet's peer, in its order.
    std::vector<TransportEvent>* m_events = nullptr;  ///< What `Service` hands on, while it runs.
    /// The key of the cookies that go now, and the one before it; since which period of `kCookieSeconds`.
    std::array<std::array<std::uint8_t, crypto_shorthash_KEYBYTES>, 2> m_cookieKeys{};
    std::optional<std::uint64_t> m_cookieEpoch;
    RequestLog m_requests;
    TransportStatistics m_statistics;
    std::vector<std::uint8_t> m_sealed, m_opened, m_reply;
};

bool ParseNumber(std::string_view text, std::uint32_t max, std::uint32_t& value) {
    if (text.empty() || text.size() > 5 || text[0] == '+') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value <= max;
}

bool ParseHost(std::string_view text, std::uint32_t& host) {
    if (text == "localhost") {
        host = 0x7F000001;
        return true;
    }
    host = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = part < 3 ? text.find('.') : text.size();
        std::uint32_t octet = 0;
        if (dot == std::string_view::npos || dot > 3 || !ParseNumber(text.substr(0, dot), 255, octet)) return false;
        host = host << 8 | octet;
        text.remove_prefix(std::min(text.size(), dot + 1));
    }
    return true;
}

int ENET_CALLBACK InterceptDatagram(ENetHost* /*host*/, ENetEvent* /*event*/) {
    return t_serving && !t_serving->Admits() ? 1 : 0;
}

}  // namespace

void BringBackCookie(ENetPeer& peer, std::uint32_t cookie) {
    peer.connectID = cookie;
    for (ENetList* list : {&peer.sentReliableCommands, &peer.outgoingCommands}) {
        for (ENetListIterator each = enet_list_begin(list); each != enet_list_end(list); each = enet_list_next(each)) {
            auto& command = *reinterpret_cast<ENetOutgoingCommand*>(each);
            if ((command.command.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) {
                continue;
            }
            command.command.connect.connectID = cookie;
            if (list == &peer.sentReliableCommands) {
                enet_list_insert(enet_list_begin(&peer.outgoingCommands), enet_list_remove(each));
            }
            return;
        }
    }
}

std::unique_ptr<Transport> Transport::Create(const NetClock& clock, TransportOptions options) {
    return std::make_unique<EnetTransport>(clock, options);
}

bool ParseAddress(const std::string& text, std::uint32_t& host, std::uint16_t& port) {
    const std::size_t colon = text.rfind(':');
    std::uint32_t number = 0;
    if (colon == std::string::npos || !ParseHost(std::string_view(text).substr(0, colon), host) ||
        !ParseNumber(std::string_view(text).substr(colon + 1), 65535, number)) {
        return false;
    }
    port = static_cast<std::uint16_t>(number);
    return true;
}

}  // namespace engine::net::detail
