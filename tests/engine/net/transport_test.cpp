/*
 * Runs transports against each other over real loopback sockets, mostly on a clock that moves only
 * when a test advances it, so time-outs of many seconds pass quickly. A Side pairs a transport
 * with the events it has reported; tests take out the events they expect and then check that none
 * are left. Datagrams go straight across, through an Interceptor that can spoil or repeat one, or
 * through a NetSimRelay that loses and delays them. Nothing moves unless a test keeps calling
 * Service on the transports and Pump on whatever stands between them. The last tests need no
 * traffic: they check address parsing and the secure session's handshake and replay rules
 * directly.
 */
#include "engine/net/internal/transport.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/internal/secure_session.h"
#include "engine/net/net_sim.h"
#include "engine/net/rpc.h"  // Before the runner, whose friends it declares.
#include "engine/net/runner.h"
#include "half_open_requests.h"

namespace engine::net::detail {
namespace {

using Kind = TransportEvent::Kind;
using Bytes = std::vector<std::uint8_t>;

// The i / 251 term shifts the pattern by one every 251 bytes. Without it i * 7 would repeat every
// 256 bytes, and a piece put back in the wrong place could go unseen. With seed 1 the bytes begin
// 1, 8, 15, and byte 251 is 1 + 1757 + 1 = 1759, kept as 223.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

/// A transport and what it has reported.
struct Side {
    // May be reset by a test to stand for a program that has gone; the events gathered before that
    // stay.
    std::unique_ptr<Transport> transport;
    std::vector<TransportEvent> events;

    // Moves the events of one kind out and leaves the others in their order. A test that has taken
    // what it expects can then check that `events` is empty, which catches surprises such as an
    // unexpected disconnect.
    std::vector<TransportEvent> Take(Kind kind) {
        std::vector<TransportEvent> taken;
        // The predicate also collects: it is called once for each element, and copies a match
        // before the vector closes the gap.
        std::erase_if(events, [&](const TransportEvent& event) {
            if (event.kind == kind) taken.push_back(event);
            return event.kind == kind;
        });
        return taken;
    }
    /// The payloads received on `channel`, taken out of the events.
    std::vector<Bytes> Received(Channel channel) {
        // Only the payloads are kept, not the peer they came from, so this suits a side with one
        // connection or a test that does not care which peer sent.
        std::vector<Bytes> payloads;
        std::erase_if(events, [&](const TransportEvent& event) {
            const bool match = event.kind == Kind::Received && event.channel == channel;
            if (match) payloads.push_back(event.data);
            return match;
        });
        return payloads;
    }
};

/// Stands between a client and a server as a router might, and can spoil or repeat what the client sends.
class Interceptor {
public:
    // The front socket faces the client and the back one the server. The server therefore sees the
    // back socket's address as its client's, and that address stays the same for the whole
    // connection.
    explicit Interceptor(std::uint16_t serverPort) : m_server(Loopback(serverPort)) {
        m_front = Open();
        m_back = Open();
    }
    ~Interceptor() {
        close(m_front);
        close(m_back);
    }

    // The sockets are bound to port 0, so the port that the system chose has to be asked for.
    std::string Address() const {
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(m_front, reinterpret_cast<sockaddr*>(&bound), &length);
        return "127.0.0.1:" + std::to_string(ntohs(bound.sin_port));
    }

    /// Flips the last byte of the next datagram from the client of at least `size` bytes.
    void TamperWithNext(std::size_t size) { m_tamperSize = size; }
    /// Keeps the next datagram from the client of at least `size` bytes, to send again.
    void KeepNext(std::size_t size) { m_keepSize = size; }
    // Goes out through the back socket, so the server sees the copy come from the same address as
    // the first one. It is not added to `upBytes`, which counts what the client itself sent.
    void Replay() { sendto(m_back, m_kept.data(), m_kept.size(), 0, Address(m_server), sizeof m_server); }

    // Passes on whatever waits in both directions. The sockets do not block, so a read returns -1
    // once nothing is left and ends its loop.
    void Pump() {
        // Larger than any UDP payload over IPv4, so no datagram is cut short.
        Bytes buffer(65536);
        sockaddr_in sender{};
        // recvfrom overwrites the length with that of the sender's address, so the loop sets it
        // again before each further read.
        socklen_t length = sizeof sender;
        for (ssize_t size; (size = recvfrom(m_front, buffer.data(), buffer.size(), 0, Address(sender), &length)) >= 0;
             length = sizeof sender) {
            // Answers go to whoever sent last, so an interceptor serves one client at a time.
            m_client = sender;
            Bytes datagram(buffer.begin(), buffer.begin() + size);
            // Works once and then switches itself off by setting the size back to 0. The size
            // threshold lets the small datagrams of the protocol pass, so that the one hit is the
            // test's own payload.
            if (m_tamperSize && datagram.size() >= m_tamperSize) {
                datagram.back() ^= 0x20;
                m_tamperSize = 0;
            }
            if (m_keepSize && datagram.size() >= m_keepSize) {
                // The datagram is kept and still sent on; a later Replay() is thus a true second
                // copy.
                m_kept = datagram;
                m_keepSize = 0;
            }
            upBytes += datagram.size();
            sendto(m_back, datagram.data(), datagram.size(), 0, Address(m_server), sizeof m_server);
        }
        // What the server sends is passed on unchanged. The client's address is known by then,
        // because the server speaks only after it has heard from the client.
        for (ssize_t size; (size = recv(m_back, buffer.data(), buffer.size(), 0)) >= 0;) {
            downBytes += static_cast<std::size_t>(size);
            sendto(m_front, buffer.data(), static_cast<std::size_t>(size), 0, Address(m_client), sizeof m_client);
        }
    }

    std::uint64_t upBytes = 0;
    std::uint64_t downBytes = 0;

private:
    static sockaddr_in Loopback(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }
    // Only casts for the socket calls. It takes a non-const reference because recvfrom writes
    // through the pointer.
    static sockaddr* Address(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }
    static int Open() {
        // Non-blocking, as Pump() reads until there is nothing left and would otherwise hang
        // there.
        const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in address = Loopback(0);
        EXPECT_EQ(bind(socket, Address(address), sizeof address), 0);
        return socket;
    }

    sockaddr_in m_server;
    sockaddr_in m_client{};
    int m_front = -1;
    int m_back = -1;
    // Zero means that nothing is to be spoiled; the same holds for `m_keepSize` and keeping.
    std::size_t m_tamperSize = 0;
    std::size_t m_keepSize = 0;
    Bytes m_kept;
};

std::uint16_t PortOf(const std::string& address) {
    // Takes what follows the last colon. It expects an address with a port, as LocalAddress()
    // gives, and throws on one without.
    return static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
}

class TransportTest : public testing::Test {
protected:
    // Sides made here share the fixture's clock, so advancing it ages all of them, including one
    // that is not being served.
    Side Make(TransportOptions options = {}) { return {Transport::Create(m_clock, options), {}}; }

    Side Listening(TransportOptions options = {}) {
        Side server = Make(options);
        // Port 0 lets the system choose a free port, so tests can run side by side. Read the real
        // one from LocalAddress().
        EXPECT_TRUE(server.transport->Listen("127.0.0.1:0", m_keys));
        return server;
    }

    /// Lets `milliseconds` of the test's clock pass, in small steps, serving every side.
    void Run(std::initializer_list<Side*> sides, std::uint64_t milliseconds, Interceptor* interceptor = nullptr) {
        // Time goes in whole steps of kStep, so a duration that is not a multiple is rounded up:
        // 100 ms is 20 steps, 12 ms is 3.
        for (std::uint64_t passed = 0; passed < milliseconds; passed += kStep) {
            m_clock.Advance(kStep);
            for (Side* side : sides) {
                side->transport->Service(side->events);
                // Pumped after each side rather than once a step, so what the client sends can
                // reach the server within the same step when the client is listed first.
                if (interceptor) interceptor->Pump();
            }
        }
    }

    /// Connects `client` to `server` (or to whatever stands at `address`) and waits for both to say so.
    PeerId Connect(Side& client, Side& server, const std::string& address = "", Interceptor* interceptor = nullptr) {
        EXPECT_TRUE(client.transport->Open());
        const PeerId id =
            client.transport->Connect(address.empty() ? server.transport->LocalAddress() : address, m_keys.publicKey);
        EXPECT_NE(id, 0u);
        // The handshake gets 100 ms of the test's clock, 20 rounds of service. Both Connected
        // events are taken out here, so callers start with none of them left.
        Run({&client, &server}, 100, interceptor);
        const auto connected = client.Take(Kind::Connected);
        EXPECT_EQ(connected.size(), 1u);
        EXPECT_EQ(connected.empty() ? 0 : connected.front().peer, id);
        const auto accepted = server.Take(Kind::Connected);
        EXPECT_EQ(accepted.size(), 1u);
        // The two sides number their peers separately. The returned id is good on the client only;
        // for the server's end of the connection use this one.
        m_serverSide = accepted.empty() ? 0 : accepted.front().peer;
        return id;
    }

    static constexpr std::uint64_t kStep = 5;
    ManualClock m_clock;
    // One key pair for the whole fixture: servers made by Listening() prove this key, and
    // Connect() expects it.
    KeyPair m_keys = KeyPair::Generate();
    PeerId m_serverSide = 0;  ///< The last connection's id on the server.
};

TEST_F(TransportTest, CarriesBothChannelsBothWaysLargePayloadsIncluded) {
    Side server = Listening();
    Side client = Make();
    const PeerId toServer = Connect(client, server);
    const PeerId toClient = m_serverSide;

    // The sizes cover one byte, many datagrams and an empty payload, which must arrive as a
    // payload of its own and not vanish.
    const std::vector<Bytes> reliable{Pattern(1, 1), Pattern(200'000, 2), Pattern(0, 3), Pattern(900, 4)};
    const std::vector<Bytes> unreliable{Pattern(20, 5), Pattern(30'000, 6)};
    for (const Bytes& payload : reliable) {
        EXPECT_TRUE(client.transport->Send(toServer, Channel::Reliable, payload));
        EXPECT_TRUE(server.transport->Send(toClient, Channel::Reliable, payload));
    }
    for (const Bytes& payload : unreliable) {
        EXPECT_TRUE(client.transport->Send(toServer, Channel::Unreliable, payload));
        EXPECT_TRUE(server.transport->Send(toClient, Channel::Unreliable, payload));
    }
    Run({&client, &server}, 500);

    for (Side* side : {&client, &server}) {
        // Comparing whole lists checks content, order and count at once, on each channel
        // separately.
        EXPECT_EQ(side->Received(Channel::Reliable), reliable);
        EXPECT_EQ(side->Received(Channel::Unreliable), unreliable);
        EXPECT_THAT(side->events, testing::IsEmpty());
    }
    EXPECT_EQ(client.transport->PeerAddress(toServer), server.transport->LocalAddress());
    EXPECT_EQ(server.transport->PeerAddress(toClient), client.transport->LocalAddress());

    // Every byte that one side sent, and no other, is what the other side received.
    const TransportStatistics& sent = client.transport->Statistics();
    const TransportStatistics& received = server.transport->Statistics();
    EXPECT_EQ(sent.bytesSent, received.bytesReceived);
    EXPECT_EQ(sent.datagramsSent, received.datagramsReceived);
    // The payloads of one direction add up to 200,901 + 30,020 = 230,921 bytes. 230,000 / 1400 is
    // 164, so more than 164 datagrams shows that the large payloads were split.
    EXPECT_GT(sent.bytesSent, 230'000u);
    EXPECT_GT(sent.datagramsSent, 230'000u / 1400);
    EXPECT_EQ(sent.rejected + received.rejected, 0u);
}

TEST_F(TransportTest, KeepsItsPromisesThroughABadNetwork) {
    Side server = Listening();
    Side client = Make();
    NetSimRelay relay({.latencyMs = 300, .jitterMs = 100, .loss = 0.25f, .duplicates = 0.25f, .seed = 3},
                      server.transport->LocalAddress(), m_clock);
    ASSERT_TRUE(relay.Start());
    ASSERT_TRUE(client.transport->Open());
    const PeerId id = client.transport->Connect(relay.Address(), m_keys.publicKey);

    std::vector<Bytes> reliable, unreliable;
    for (int tick = 0; tick < 400; ++tick) {
        // 400 rounds of 20 ms are 8 seconds. The relay is pumped before the service, to deliver
        // what has come due, and again after it, to pick up what was just sent.
        m_clock.Advance(20);
        relay.Pump();
        client.transport->Service(client.events);
        server.transport->Service(server.events);
        relay.Pump();
        // Until the client is connected, Send refuses and the payloads are dropped from the lists
        // again. Both lists must therefore still be empty when the connection is reported.
        if (client.Take(Kind::Connected).size() == 1) EXPECT_EQ(reliable.size(), 0u);
        const auto seed = static_cast<std::uint8_t>(tick);
        reliable.push_back(Pattern(tick % 3 == 0 ? 3000 : 40, seed));
        unreliable.push_back(Pattern(tick % 5 == 0 ? 3000 : 40, seed));
        // The lists keep only what the transport accepted, since that is all it has promised to
        // deliver.
        if (!client.transport->Send(id, Channel::Reliable, reliable.back())) reliable.pop_back();
        if (!client.transport->Send(id, Channel::Unreliable, unreliable.back())) unreliable.pop_back();
    }
    // Another 20 seconds without new payloads let the relay empty its queue and the reliable
    // channel send again what was lost.
    for (int i = 0; i < 1000; ++i) {
        m_clock.Advance(20);
        relay.Pump();
        client.transport->Service(client.events);
        server.transport->Service(server.events);
    }

    ASSERT_GT(reliable.size(), 100u);
    EXPECT_EQ(server.Take(Kind::Connected).size(), 1u);
    EXPECT_EQ(server.Received(Channel::Reliable), reliable);
    // Unreliable ones come at most once each, in order, and most of them come.
    const std::vector<Bytes> got = server.Received(Channel::Unreliable);
    EXPECT_GT(got.size(), unreliable.size() / 3);
    // The search goes on behind the last match, so payloads may be missing but those that came
    // must follow the order of sending.
    auto next = unreliable.begin();
    for (const Bytes& payload : got) {
        next = std::find(next, unreliable.end(), payload);
        ASSERT_NE(next, unreliable.end());
        ++next;
    }
    EXPECT_EQ(server.transport->Statistics().rejected, 0u);
    // The connection was taken out in the loop. Anything left would mean that the bad network had
    // ended or disturbed it.
    EXPECT_THAT(client.events, testing::IsEmpty());
}

TEST_F(TransportTest, AKnownServerKeyMustBeProvedAndAnUnknownOneIsTaken) {
    // A valid key, but not the one that the server can prove.
    const PublicKey other = KeyPair::Generate().publicKey;
    const struct {
        std::optional<PublicKey> key;
        bool connects;
    } cases[] = {{m_keys.publicKey, true}, {std::nullopt, true}, {other, false}};
    // Without a key the client takes whatever key the server shows. With the wrong one the client
    // ends the attempt as refused, and its id is of no further use for sending.
    for (const auto& [key, connects] : cases) {
        Side server = Listening();
        Side client = Make();
        ASSERT_TRUE(client.transport->Open());
        const PeerId id = client.transport->Connect(server.transport->LocalAddress(), key);
        Run({&client, &server}, 200);

        EXPECT_EQ(client.Take(Kind::Connected).size(), connects ? 1u : 0u);
        EXPECT_EQ(server.Take(Kind::Connected).size(), connects ? 1u : 0u);
        const auto ended = client.Take(Kind::Disconnected);
        ASSERT_EQ(ended.size(), connects ? 0u : 1u);
        if (!connects) {
            EXPECT_EQ(ended[0].peer, id);
            EXPECT_EQ(ended[0].cause, DisconnectCause::Refused);
            EXPECT_FALSE(client.transport->Send(id, Channel::Reliable, Pattern(4, 0)));
        }
        // The server reports nothing for the failed attempt, neither a connection nor its end, as
        // it never announced this peer.
        EXPECT_THAT(server.events, testing::IsEmpty());
    }
}

TEST_F(TransportTest, DropsATamperedOrReplayedDatagramAndGoesOn) {
    Side server = Listening();
    Side client = Make();
    Interceptor interceptor(PortOf(server.transport->LocalAddress()));
    const PeerId id = Connect(client, server, interceptor.Address(), &interceptor);

    for (const Channel channel : {Channel::Unreliable, Channel::Reliable}) {
        // A sealed payload of 300 bytes makes a datagram of at least that size, so it is the one
        // that meets the threshold.
        interceptor.TamperWithNext(300);
        EXPECT_TRUE(client.transport->Send(id, channel, Pattern(300, 1)));
        Run({&client, &server}, 50, &interceptor);
        EXPECT_THAT(server.Received(channel), testing::IsEmpty());

        interceptor.KeepNext(300);
        EXPECT_TRUE(client.transport->Send(id, channel, Pattern(300, 2)));
        Run({&client, &server}, 50, &interceptor);
        interceptor.Replay();
        Run({&client, &server}, 50, &interceptor);
        // Exactly one payload: the replayed copy adds none, and the spoiled one from before does
        // not turn up late, on the reliable channel either.
        EXPECT_THAT(server.Received(channel), testing::ElementsAre(Pattern(300, 2)));
    }
    // One for each channel, though two datagrams were spoiled and two repeated: not each dropped
    // datagram adds to this count.
    EXPECT_EQ(server.transport->Statistics().rejected, 2u);
    EXPECT_THAT(server.events, testing::IsEmpty());
    EXPECT_THAT(client.events, testing::IsEmpty());

    // The transports count what went through the wire, as the one in between saw it.
    EXPECT_EQ(client.transport->Statistics().bytesSent, interceptor.upBytes);
    EXPECT_EQ(client.transport->Statistics().bytesReceived, interceptor.downBytes);
}

TEST_F(TransportTest, RefusesPayloadsOverTheLimit) {
    const TransportOptions small{.maxPacketBytes = 4000, .maxWaitingBytes = 8000};
    Side server = Listening(small);
    Side client = Make({.maxPacketBytes = 100'000});
    const PeerId id = Connect(client, server);

    // The limit itself still passes: 4000 is sent and 4001 refused.
    EXPECT_FALSE(server.transport->Send(m_serverSide, Channel::Reliable, Pattern(4001, 0)));
    EXPECT_TRUE(server.transport->Send(m_serverSide, Channel::Reliable, Pattern(4000, 0)));
    // An id that was never given out is refused by Send's result, not by an event.
    EXPECT_FALSE(client.transport->Send(id + 1, Channel::Reliable, Pattern(1, 0)));
    // A peer that sends more than this side takes is not heard.
    EXPECT_TRUE(client.transport->Send(id, Channel::Unreliable, Pattern(9000, 1)));
    EXPECT_TRUE(client.transport->Send(id, Channel::Unreliable, Pattern(4000, 2)));
    Run({&client, &server}, 100);

    EXPECT_THAT(client.Received(Channel::Reliable), testing::ElementsAre(Pattern(4000, 0)));
    // The oversized payload is dropped without ending the connection, and the next one, exactly at
    // the limit, arrives.
    EXPECT_THAT(server.Received(Channel::Unreliable), testing::ElementsAre(Pattern(4000, 2)));
}

TEST_F(TransportTest, TimesOutASilentPeerOrAnAbsentServerByItsClock) {
    Side server = Listening({.timeoutSeconds = 30});
    Side client = Make();
    Connect(client, server);
    // A minute without payloads, twice the server's time-out, ends nothing as long as both sides
    // are served.
    Run({&client, &server}, 60'000);
    EXPECT_THAT(client.events, testing::IsEmpty());
    EXPECT_THAT(server.events, testing::IsEmpty());

    // Only the server is served from here, so the client falls silent while the shared clock goes
    // on. After 29 seconds the connection still stands; 3 more take it past 30.
    Run({&server}, 29'000);
    EXPECT_THAT(server.events, testing::IsEmpty());
    Run({&server}, 3'000);
    const auto ended = server.Take(Kind::Disconnected);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].peer, m_serverSide);
    EXPECT_EQ(ended[0].cause, DisconnectCause::TimedOut);
    EXPECT_FALSE(server.transport->Send(m_serverSide, Channel::Reliable, Pattern(1, 0)));
    // The silent side, when it wakes, hears that it timed out: nobody closed it with a code.
    Run({&client}, 100);
    const auto dropped = client.Take(Kind::Disconnected);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].cause, DisconnectCause::TimedOut);

    // Nobody answers at the port of a socket that only listens.
    Interceptor silent(1);
    Side lonely = Make({.connectTimeoutSeconds = 4});
    ASSERT_TRUE(lonely.transport->Open());
    const PeerId attempt = lonely.transport->Connect(silent.Address(), std::nullopt);
    // The attempt has 4 seconds: nothing is reported after 3.9, and the time-out has come by 4.1.
    // It is reported as Disconnected although no connection was ever announced.
    Run({&lonely}, 3'900);
    EXPECT_THAT(lonely.events, testing::IsEmpty());
    Run({&lonely}, 200);
    const auto failed = lonely.Take(Kind::Disconnected);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].peer, attempt);
    EXPECT_EQ(failed[0].cause, DisconnectCause::TimedOut);
}

TEST_F(TransportTest, ARequestToConnectTakesAPeerOnlyWhenItIsTheGamesAndHoldsItUnfinishedOnlyBriefly) {
    Side server = Listening({.maxPeers = 4});
    HalfOpenRequests stranger(4, true);
    Side player = Make();
    // The requests are read after the transports have run, so they pick up the answers sent during
    // that time.
    const auto serve = [&](std::uint64_t milliseconds) {
        Run({&server, &player}, milliseconds);
        stranger.Receive();
    };
    // Another protocol's requests are dropped unanswered, taking nothing.
    stranger.Send(server.transport->LocalAddress(), 8, kConnectTag + 1);
    serve(100);
    EXPECT_EQ(stranger.accepted, 0);
    EXPECT_EQ(server.transport->Statistics().refusedRequests, 8u);

    // The game's, once they bring back their cookies, take every peer, and are answered. A player's request waits
    // while they are young; then the player takes the oldest one's place.
    stranger.Send(server.transport->LocalAddress(), 4, kConnectTag);
    serve(100);
    // Served twice because it takes two round trips: the first brings the cookies, the second the
    // answer to the requests that carry them.
    serve(100);
    EXPECT_EQ(stranger.accepted, 4);
    ASSERT_TRUE(player.transport->Open());
    player.transport->Connect(server.transport->LocalAddress(), m_keys.publicKey);
    // The clock now stands 3.0 seconds past the moment the requests were sent, and the player is
    // still waiting. At 3.6 seconds, after the next serve, the oldest has made room.
    serve(2'800);
    EXPECT_THAT(player.events, testing::IsEmpty());
    EXPECT_EQ(stranger.ended, 0);
    serve(600);
    EXPECT_THAT(player.Take(Kind::Connected), testing::SizeIs(1));
    EXPECT_THAT(server.Take(Kind::Connected), testing::SizeIs(1));
    // One place was needed, so one unfinished request gives way and the three others keep theirs.
    EXPECT_EQ(stranger.ended, 1);
    EXPECT_EQ(server.transport->Statistics().expiredRequests, 1u);
    // The others are answered again now and then, and given up once their time is over; the player stays.
    serve(6'300);
    EXPECT_GT(stranger.accepted, 4);
    EXPECT_EQ(stranger.ended, 1);
    serve(400);
    EXPECT_EQ(stranger.ended, 4);
    // The one that made way for the player and the three that ran out of time are counted
    // together.
    EXPECT_EQ(server.transport->Statistics().expiredRequests, 4u);
    // A request that is never finished raises no event on the server, neither when it takes a peer
    // nor when it loses it.
    EXPECT_THAT(server.events, testing::IsEmpty());
    EXPECT_THAT(player.events, testing::IsEmpty());
    // Room again for the game's requests, which a player that only connects elsewhere never takes.
    const int answered = stranger.accepted;
    stranger.Send(server.transport->LocalAddress(), 1, kConnectTag);
    serve(100);
    serve(100);
    // Exactly one more answer shows that the places were really freed.
    EXPECT_EQ(stranger.accepted, answered + 1);
    stranger.Send(player.transport->LocalAddress(), 1, kConnectTag);
    serve(100);
    EXPECT_EQ(player.transport->Statistics().refusedRequests, 1u);
}

TEST_F(TransportTest, ARequestTakesAPeerOnlyWithAFreshCookieOfItsOwnAddressAndPort) {
    // Only two places against a flood of 30 requests: if a bare request took one, the later parts
    // of the test could not get theirs.
    Side server = Listening({.maxPeers = 2});
    const std::string address = server.transport->LocalAddress();
    HalfOpenRequests stranger(3);   // 127.0.0.2 to 127.0.0.4
    HalfOpenRequests samePlace(1);  // 127.0.0.2 again, at another port
    const auto serve = [&](std::uint64_t milliseconds) {
        Run({&server}, milliseconds);
        stranger.Receive();
        samePlace.Receive();
    };
    // A flood of the game's requests, as a player's are, is answered with a cookie each, smaller than the request, and
    // takes nothing.
    stranger.Send(address, 30, kConnectTag);
    serve(100);
    EXPECT_EQ(stranger.accepted, 0);
    EXPECT_EQ(server.transport->Statistics().cookiesSent, 30u);
    // The 30 requests are spread over three addresses, 10 for each, and each request is answered.
    ASSERT_THAT(stranger.cookies[0], testing::SizeIs(10));
    // The cookie follows from where the request came from: repeats from one address get the same
    // one, and another address gets another.
    EXPECT_THAT(stranger.cookies[0], testing::Each(stranger.cookies[0][0]));
    EXPECT_NE(stranger.cookies[0][0], stranger.cookies[1][0]);
    EXPECT_LT(server.transport->Statistics().bytesSent, 30u * 52);

    // Another address's cookie, or another port's, is answered with this one's own.
    const std::uint32_t cookie = stranger.cookies[0][0];
    // Address 1 presents the cookie of address 0, then the same address presents it from another
    // port. Neither is accepted.
    stranger.SendWithId(address, 1, cookie, kConnectTag);
    samePlace.SendWithId(address, 0, cookie, kConnectTag);
    serve(100);
    EXPECT_EQ(stranger.accepted + samePlace.accepted, 0);
    // Ten from the flood and one more as the answer to the borrowed cookie. The other port had
    // sent nothing before, so it has just this one.
    EXPECT_THAT(stranger.cookies[1], testing::SizeIs(11));
    EXPECT_THAT(samePlace.cookies[0], testing::SizeIs(1));

    // Brought back from where it went, a cookie takes a peer, for as long as it is good and no longer.
    stranger.SendWithId(address, 0, cookie, kConnectTag);
    serve(100);
    EXPECT_EQ(stranger.acceptedAt[0], 1);
    // Both date from the flood, 300 ms ago by now. The one is to be used while it is still good,
    // the other after it has run out.
    const std::uint32_t older = stranger.cookies[1][0];
    const std::uint32_t later = stranger.cookies[2][0];
    // Takes the clock to 100 ms short of kCookieSeconds after the flood, so this cookie must still
    // be taken.
    serve(static_cast<std::uint64_t>(kCookieSeconds * 1000) - 400);
    stranger.SendWithId(address, 2, later, kConnectTag);
    serve(100);
    EXPECT_EQ(stranger.acceptedAt[2], 1);
    // Now more than twice kCookieSeconds have passed since the flood, and the remaining cookie
    // must be refused.
    serve(static_cast<std::uint64_t>(kCookieSeconds * 1000) + 200);
    stranger.SendWithId(address, 1, older, kConnectTag);
    serve(100);
    EXPECT_EQ(stranger.acceptedAt[1], 0);
    // The stale cookie is answered like a bare request, with a new one: 10 + 1 + 1 = 12. The
    // address can thus try again with a cookie that is good now.
    ASSERT_THAT(stranger.cookies[1], testing::SizeIs(12));
    EXPECT_NE(stranger.cookies[1].back(), older);

    // Another protocol's requests are not answered at all.
    const std::uint64_t cookies = server.transport->Statistics().cookiesSent;
    stranger.Send(address, 5, kConnectTag + 1);
    serve(100);
    EXPECT_EQ(server.transport->Statistics().cookiesSent, cookies);
}

TEST_F(TransportTest, AConnectionThatHasSaidNothingGivesWayToANewRequest) {
    // Every peer is taken, from four addresses, by connections that answer the datagrams' protocol, and so are never
    // silent to it, and say nothing: either in the key exchange or past it, where a player has sent its first message.
    for (const bool exchanged : {false, true}) {
        SCOPED_TRACE(exchanged ? "past the key exchange" : "in the key exchange");
        Side server = Listening({.maxPeers = 4, .silentGivesWay = true});
        UnfinishedHandshakes stranger(4, exchanged);
        Side player = Make();
        // The strangers are served after each single step, because they have to keep answering the
        // datagrams' protocol. In longer stretches they would look silent, which is not the case
        // meant here.
        const auto serve = [&](std::uint64_t milliseconds) {
            for (std::uint64_t passed = 0; passed < milliseconds; passed += kStep) {
                Run({&server, &player}, kStep);
                stranger.Serve(m_clock.Milliseconds());
            }
        };
        stranger.Connect(server.transport->LocalAddress(), 4);
        serve(300);
        ASSERT_EQ(stranger.connected, 4);
        ASSERT_EQ(stranger.exchanged, exchanged ? 4 : 0);
        // The server announces a connection only once the keys are exchanged, so those stuck in
        // the exchange take up places without an event.
        EXPECT_THAT(server.Take(Kind::Connected), testing::SizeIs(exchanged ? 4 : 0));
        ASSERT_TRUE(player.transport->Open());
        player.transport->Connect(server.transport->LocalAddress(), m_keys.publicKey);
        // One in the exchange gives way once the oldest has had its few seconds; one past it at once. The others stay.
        if (!exchanged) {
            // With the 300 ms from before, this makes 2.8 seconds, at which the player still
            // waits. The next serve goes on to 4.3 seconds, by when it must have got in.
            serve(2'500);
            EXPECT_THAT(player.events, testing::IsEmpty());
            serve(1'500);
        } else {
            serve(400);
        }
        EXPECT_THAT(player.Take(Kind::Connected), testing::SizeIs(1));
        EXPECT_THAT(server.Take(Kind::Connected), testing::SizeIs(1));
        EXPECT_EQ(stranger.ended, 1);
        // Counts the one that gave way in both cases, whether or not the server had announced it.
        EXPECT_EQ(server.transport->Statistics().expiredRequests, 1u);
        const auto gone = server.Take(Kind::Disconnected);
        // An end is reported only for a connection that was announced, so Connected and
        // Disconnected always pair up for the server's user.
        EXPECT_THAT(gone, testing::SizeIs(exchanged ? 1 : 0));
        EXPECT_THAT(server.events, testing::IsEmpty());
    }
}

TEST_F(TransportTest, TheFirstMessageComesWithTheHandshakesLastWord) {
    Side server = Listening();
    Side client = Make();
    ASSERT_TRUE(client.transport->Open());
    const PeerId id = client.transport->Connect(server.transport->LocalAddress(), m_keys.publicKey);
    bool sent = false;
    for (int step = 0; step < 100 && !sent; ++step) {
        Run({&client, &server}, kStep);
        // Sends in the same step that reports the connection, before the client is served again,
        // so the message can travel with the last part of the handshake.
        if (!client.Take(Kind::Connected).empty()) sent = client.transport->Send(id, Channel::Reliable, Pattern(40, 3));
    }
    ASSERT_TRUE(sent);
    // The server hears both in the one service that tells it of the connection.
    for (int step = 0; step < 100 && server.events.empty(); ++step) Run({&client, &server}, kStep);
    ASSERT_THAT(server.events, testing::SizeIs(2));
    EXPECT_EQ(server.events[0].kind, Kind::Connected);
    EXPECT_EQ(server.events[1].kind, Kind::Received);
}

TEST_F(TransportTest, TellsTheOtherSideTheDisconnectCode) {
    Side server = Listening();
    Side client = Make();
    const PeerId first = Connect(client, server);
    const PeerId firstOnServer = m_serverSide;
    EXPECT_TRUE(client.transport->Send(first, Channel::Reliable, Pattern(5000, 1)));
    // The disconnect follows the send at once. What was queued must still arrive, all 5,000 bytes,
    // before the connection closes.
    client.transport->Disconnect(first, 7);
    Run({&client, &server}, 200);
    EXPECT_THAT(server.Received(Channel::Reliable), testing::ElementsAre(Pattern(5000, 1)));
    const auto closed = server.Take(Kind::Disconnected);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].peer, firstOnServer);
    EXPECT_EQ(closed[0].cause, DisconnectCause::Closed);
    EXPECT_EQ(closed[0].code, 7u);
    const auto local = client.Take(Kind::Disconnected);
    ASSERT_EQ(local.size(), 1u);
    // The side that asked hears of the end too, but with a cause of its own, so it can tell this
    // from being closed by the other.
    EXPECT_EQ(local[0].cause, DisconnectCause::Local);

    // A new connection gets a new id; ending it at once raises nothing here.
    Side again = Make();
    const PeerId second = Connect(again, server);
    // Ids are not used again here, so a late call with the old id cannot reach the new peer.
    EXPECT_NE(m_serverSide, firstOnServer);
    again.transport->DisconnectNow(second, 0);
    Run({&again, &server}, 100);
    EXPECT_THAT(again.events, testing::IsEmpty());
    const auto now = server.Take(Kind::Disconnected);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].cause, DisconnectCause::Closed);
    EXPECT_EQ(now[0].code, 0u);
}

TEST_F(TransportTest, AQuittingSidesGoodbyeGetsThroughALossyNetwork) {
    // Many connections, each told goodbye once, as a game that quits tells its session: with a tenth of the datagrams
    // lost, a goodbye of one datagram would miss a few of them.
    constexpr int kPeers = 30;
    constexpr std::uint32_t kFirstCode = 40;
    for (const bool serverQuits : {false, true}) {
        SCOPED_TRACE(serverQuits ? "the server quits" : "the clients quit");
        // Connecting through the loss may need several tries, so both sides allow 20 seconds for
        // it.
        Side server = Listening({.maxPeers = kPeers, .connectTimeoutSeconds = 20});
        NetSimRelay relay({.latencyMs = 80, .jitterMs = 20, .loss = 0.1f, .seed = serverQuits ? 11u : 12u},
                          server.transport->LocalAddress(), m_clock);
        ASSERT_TRUE(relay.Start());
        std::vector<Side> clients;
        std::vector<PeerId> toServer;
        for (int i = 0; i < kPeers; ++i) {
            clients.push_back(Make({.connectTimeoutSeconds = 20}));
            ASSERT_TRUE(clients.back().transport->Open());
            toServer.push_back(clients.back().transport->Connect(relay.Address(), m_keys.publicKey));
        }
        const auto serve = [&](std::uint64_t milliseconds) {
            for (std::uint64_t passed = 0; passed < milliseconds; passed += kStep) {
                m_clock.Advance(kStep);
                relay.Pump();
                // A side that has quit has no transport any more and is passed over; the relay
                // goes on delivering what it had sent.
                if (server.transport) server.transport->Service(server.events);
                for (Side& client : clients) {
                    if (client.transport) client.transport->Service(client.events);
                }
            }
        };
        const auto allConnected = [&] {
            // A client with any event at all counts as ready. The check after the loop makes sure
            // that it was exactly one Connected.
            return std::ranges::all_of(clients, [](const Side& client) { return !client.events.empty(); }) &&
                   std::ranges::count(server.events, Kind::Connected, &TransportEvent::kind) == kPeers;
        };
        // Waits up to 200 x 100 ms = 20 seconds, and goes on as soon as all are connected.
        for (int wait = 0; wait < 200 && !allConnected(); ++wait) serve(100);
        const auto accepted = server.Take(Kind::Connected);
        ASSERT_EQ(accepted.size(), static_cast<std::size_t>(kPeers));
        for (Side& client : clients) ASSERT_EQ(client.Take(Kind::Connected).size(), 1u);

        // Asked to disconnect, the queue sent, and gone before any answer can come.
        if (serverQuits) {
            for (int i = 0; i < kPeers; ++i) server.transport->Disconnect(accepted[i].peer, kFirstCode + i);
            // Flush puts the queued goodbyes on the wire. Without it the transport would be
            // destroyed with them still waiting, and after it nothing is left that could send
            // again.
            server.transport->Flush();
            server.transport.reset();
        } else {
            for (int i = 0; i < kPeers; ++i) {
                clients[i].transport->Disconnect(toServer[i], kFirstCode + i);
                clients[i].transport->Flush();
                clients[i].transport.reset();
            }
        }
        serve(1000);  // Far short of the time-out.

        std::vector<TransportEvent> ended;
        if (serverQuits) {
            for (Side& client : clients) {
                for (const TransportEvent& event : client.Take(Kind::Disconnected)) ended.push_back(event);
            }
        } else {
            ended = server.Take(Kind::Disconnected);
        }
        ASSERT_EQ(ended.size(), static_cast<std::size_t>(kPeers));
        std::vector<std::uint32_t> codes;
        for (const TransportEvent& event : ended) {
            EXPECT_EQ(event.cause, DisconnectCause::Closed);
            codes.push_back(event.code);
        }
        // The relay's jitter and the order of the peers leave the order of arrival open. Sorted,
        // the codes must be 40 to 69 with none missing and none twice.
        std::ranges::sort(codes);
        for (int i = 0; i < kPeers; ++i) EXPECT_EQ(codes[i], kFirstCode + i);
        // Shows that the relay did lose something in this run; otherwise the goodbyes would have
        // had nothing to survive.
        EXPECT_GT(relay.Statistics().dropped, 0u);
    }
}

TEST(TransportRealClockTest, ConnectsByTheMachinesTime) {
    const KeyPair keys = KeyPair::Generate();
    // Built by hand, because the fixture's Make() would tie the sides to its manual clock.
    Side server{Transport::Create(RealClock(), {}), {}};
    Side client{Transport::Create(RealClock(), {}), {}};
    ASSERT_TRUE(server.transport->Listen("localhost:0", keys));
    ASSERT_TRUE(client.transport->Open());
    const PeerId id = client.transport->Connect(server.transport->LocalAddress(), keys.publicKey);
    bool sent = false;
    // Ends as soon as the server has received the payload. Otherwise it gives up after 1,000
    // rounds of at least 5 ms, so 5 seconds or more.
    for (int i = 0; i < 1000 && server.Take(Kind::Received).empty(); ++i) {
        client.transport->Service(client.events);
        server.transport->Service(server.events);
        if (!sent && !client.Take(Kind::Connected).empty()) {
            sent = client.transport->Send(id, Channel::Reliable, Pattern(10, 0));
        }
        // Nobody advances this clock, so real time has to pass for the transports' timers.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(sent);
    EXPECT_GT(server.transport->Statistics().datagramsReceived, 0u);
}

TEST(TransportAddressTest, ListensOnlyWhereItCan) {
    ManualClock clock;
    const KeyPair keys = KeyPair::Generate();
    const auto first = Transport::Create(clock, {});
    const auto second = Transport::Create(clock, {});
    ASSERT_TRUE(first->Listen("127.0.0.1:0", keys));
    // The first transport holds this port, so binding to it again must fail.
    EXPECT_FALSE(second->Listen(first->LocalAddress(), keys));
    // Names other than localhost are not looked up; such an address is refused as text.
    EXPECT_FALSE(second->Listen("example.org:80", keys));
    // A failed Listen leaves the transport usable: it can still be opened to connect elsewhere.
    EXPECT_TRUE(second->Open());
    EXPECT_EQ(second->Connect("127.0.0.1", std::nullopt), 0u);
    // Port 0 is fine to listen on, where the system picks one, but nothing can be reached there.
    // An id of 0 means that no attempt was started.
    EXPECT_EQ(second->Connect("127.0.0.1:0", std::nullopt), 0u);
}

TEST(ParseAddressTest, TakesDottedQuadsAndLocalhostWithAPort) {
    const struct {
        const char* text;
        bool ok;
        std::uint32_t host;
        std::uint16_t port;
    } cases[] = {
        {"127.0.0.1:7777", true, 0x7F000001, 7777},
        {"localhost:0", true, 0x7F000001, 0},
        {"127.200.3.255:65535", true, 0x7FC803FF, 65535},
        {"0.0.0.0:1", true, 0, 1},
        {"127.0.0.1", false},
        {"127.0.0.1:", false},
        {"127.0.0.1:65536", false},
        {"127.0.0.1:+80", false},
        {"127.0.0.1:-1", false},
        {"256.0.0.1:80", false},
        {"1.2.3:80", false},
        {"1.2.3.4.5:80", false},
        {"1..3.4:80", false},
        {"1.2.3.4 :80", false},
        {"example.org:80", false},
        {"[::1]:80", false},
        {"", false},
    };
    for (const auto& [text, ok, host, port] : cases) {
        std::uint32_t parsedHost = 1;
        std::uint16_t parsedPort = 1;
        ASSERT_EQ(ParseAddress(text, parsedHost, parsedPort), ok) << text;
        if (!ok) continue;
        EXPECT_EQ(parsedHost, host) << text;
        EXPECT_EQ(parsedPort, port) << text;
    }
}

/// Two sessions that have shaken hands, without sockets.
struct SessionPair {
    // Three messages make the handshake: the client's hello, the server's answer, and the client's
    // last word. The client is established once it has read the answer, the server only after the
    // last word, so the order of these calls is fixed.
    SessionPair() {
        Bytes payload, reply;
        EXPECT_EQ(server.Open(Channel::Reliable, client.Hello(), payload, reply), SecureSession::Outcome::None);
        const Bytes serverHello = reply;
        EXPECT_EQ(client.Open(Channel::Reliable, serverHello, payload, reply), SecureSession::Outcome::None);
        EXPECT_TRUE(client.TakeEstablished());
        EXPECT_EQ(server.Open(Channel::Reliable, reply, payload, reply), SecureSession::Outcome::None);
        EXPECT_TRUE(server.TakeEstablished());
    }

    // Each call seals a new packet, even for the same seed, so packets can be made first and
    // opened later in any order.
    Bytes Seal(Channel channel, std::uint8_t seed) {
        Bytes packet;
        EXPECT_TRUE(client.Seal(channel, Pattern(8, seed), packet));
        return packet;
    }
    // Leaves the payload in `opened`, where the next call replaces it.
    SecureSession::Outcome Open(Channel channel, const Bytes& packet) {
        Bytes reply;
        return server.Open(channel, packet, opened, reply);
    }

    // Must stay above the two sessions: members are initialised in the order of declaration, and
    // both are built from these keys.
    KeyPair keys = KeyPair::Generate();
    SecureSession server = SecureSession::Server(keys);
    SecureSession client = SecureSession::Client(keys.publicKey);
    Bytes opened;
};

TEST(SecureSessionTest, OpensEachPacketOnceAndLateOnesOnlyWhereAllowed) {
    using enum SecureSession::Outcome;
    SessionPair pair;
    std::vector<Bytes> unreliable;
    for (std::uint8_t i = 0; i < 3; ++i) unreliable.push_back(pair.Seal(Channel::Unreliable, i));
    EXPECT_EQ(pair.Open(Channel::Unreliable, unreliable[2]), Payload);
    EXPECT_EQ(pair.opened, Pattern(8, 2));
    // An older packet is still taken on the unreliable channel if it has not been opened before.
    // The same one a second time is refused, and so is the newest.
    EXPECT_EQ(pair.Open(Channel::Unreliable, unreliable[0]), Payload);
    EXPECT_EQ(pair.Open(Channel::Unreliable, unreliable[0]), Rejected);
    EXPECT_EQ(pair.Open(Channel::Unreliable, unreliable[2]), Rejected);
    // A refused packet also clears the payload of the one before, so stale data cannot be taken
    // for its content.
    EXPECT_EQ(pair.opened, Bytes());
    // Too late to tell from a replay.
    for (std::uint32_t i = 0; i < ReplayWindow::Size; ++i) pair.Seal(Channel::Unreliable, 0);
    EXPECT_EQ(pair.Open(Channel::Unreliable, pair.Seal(Channel::Unreliable, 9)), Payload);
    EXPECT_EQ(pair.Open(Channel::Unreliable, unreliable[1]), Rejected);

    const Bytes first = pair.Seal(Channel::Reliable, 1);
    const Bytes second = pair.Seal(Channel::Reliable, 2);
    EXPECT_EQ(pair.Open(Channel::Unreliable, second), Rejected);  // Moved to the other channel.
    // The refusal on the wrong channel has not used the packet up: on its own channel it still
    // opens.
    EXPECT_EQ(pair.Open(Channel::Reliable, second), Payload);
    // The reliable channel allows no late packets. Once the second has been opened, the first is
    // refused although it is new.
    EXPECT_EQ(pair.Open(Channel::Reliable, first), Rejected);
    EXPECT_EQ(pair.Open(Channel::Reliable, second), Rejected);

    // One flipped bit is enough, wherever in the packet it lies.
    for (std::size_t at : {0u, 1u, 5u, 12u}) {
        Bytes spoiled = pair.Seal(Channel::Reliable, 3);
        spoiled[at] ^= 1;
        EXPECT_EQ(pair.Open(Channel::Reliable, spoiled), Rejected) << at;
    }
    // The refused packets leave a gap in the count but do not end the session: the next good one
    // opens.
    EXPECT_EQ(pair.Open(Channel::Reliable, pair.Seal(Channel::Reliable, 4)), Payload);
}

TEST(SecureSessionTest, RefusesAHandshakeThatDoesNotAuthenticate) {
    using enum SecureSession::Outcome;
    Bytes payload, reply;
    const KeyPair keys = KeyPair::Generate();
    SecureSession server = SecureSession::Server(keys);
    // As the first message, bytes that are no proper hello end the handshake at once with Refused,
    // where an established session would only answer Rejected.
    EXPECT_EQ(server.Open(Channel::Reliable, Pattern(33, 0), payload, reply), Refused);

    SecureSession honest = SecureSession::Server(keys);
    // Even a client that knows no key in advance checks that the answer is unaltered: one changed
    // bit in the last byte and it refuses.
    SecureSession client = SecureSession::Client(std::nullopt);
    honest.Open(Channel::Reliable, client.Hello(), payload, reply);
    Bytes forged = reply;
    forged.back() ^= 1;
    EXPECT_EQ(client.Open(Channel::Reliable, forged, payload, reply), Refused);
    EXPECT_FALSE(client.IsEstablished());
    Bytes packet;
    // A session that was never established has nothing to seal with, so Seal reports failure.
    EXPECT_FALSE(client.Seal(Channel::Reliable, Pattern(1, 0), packet));
}

}  // namespace
}  // namespace engine::net::detail
