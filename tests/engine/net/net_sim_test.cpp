/*
 * Sends numbered datagrams over real loopback sockets through a relay that loses, doubles and
 * delays them, and checks what arrives, how late and in what order. A datagram's number is also
 * the millisecond of its sending, so a delay can be worked out from the payload alone. Time comes
 * from a clock that the tests advance by hand, and the relay is pumped by hand too, so the order
 * of sending, pumping and receiving is fixed by the code here. The rest covers how clients are
 * kept apart at the target and which settings texts are accepted.
 */
#include "engine/net/net_sim.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/rpc.h"  // Before the runner, whose friends it declares.
#include "engine/net/runner.h"

namespace engine::net {
namespace {

/// A plain loopback UDP socket that never waits.
class UdpSocket {
public:
    UdpSocket() {
        m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        // Port 0 lets the system choose a free port, which Port() reads back later, so several
        // sockets can live side by side.
        sockaddr_in address = Loopback(0);
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~UdpSocket() { close(m_socket); }

    std::uint16_t Port() const {
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&bound), &length);
        return ntohs(bound.sin_port);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(Port()); }

    void SendTo(std::uint16_t port, std::uint32_t number) {
        const sockaddr_in to = Loopback(port);
        // The number goes out in the machine's own byte order, which is enough because both ends
        // are in this process.
        sendto(m_socket, &number, sizeof number, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    /// The number in the next datagram, with the port it came from; false when there is none.
    bool Receive(std::uint32_t& number, std::uint16_t& from) {
        sockaddr_in sender{};
        socklen_t length = sizeof sender;
        // On a non-blocking socket an empty queue gives -1 at once, so callers can drain it in a
        // loop; `number` is then not to be used.
        if (recvfrom(m_socket, &number, sizeof number, 0, reinterpret_cast<sockaddr*>(&sender), &length) < 0) {
            return false;
        }
        from = ntohs(sender.sin_port);
        return true;
    }

private:
    static sockaddr_in Loopback(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }

    int m_socket = -1;
};

std::uint16_t PortOf(const std::string& address) {
    return static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
}

struct Arrival {
    std::uint32_t number;
    std::uint64_t at;  ///< Milliseconds after it was sent.
    // Compares number and delay, so two equal lists mean the same losses, copies, delays and
    // order.
    bool operator==(const Arrival&) const = default;
};

/// What a trip through a relay came to: the target echoes every datagram, from a client that sends one a millisecond.
struct Trip {
    std::vector<Arrival> there;  ///< At the target.
    std::vector<Arrival> back;   ///< At the client, after the echo.
    NetSimStatistics statistics;
};

Trip Travel(const NetSimSettings& settings, std::uint32_t count) {
    ManualClock clock;
    UdpSocket client, target;
    NetSimRelay relay(settings, target.Address(), clock);
    EXPECT_TRUE(relay.Start());
    const std::uint16_t relayPort = PortOf(relay.Address());
    const std::uint64_t start = clock.Milliseconds();
    // Datagram n leaves in tick n and the clock moves one millisecond a tick, so number 250 was
    // sent at start + 250.
    const auto sentAt = [start](std::uint32_t number) { return start + number; };

    Trip trip;
    // The last 1000 ticks send nothing; they give datagrams still held back time to arrive, where
    // the slowest round trip expected here is 240 ms.
    for (std::uint32_t tick = 0; tick < count + 1000; ++tick) {
        if (tick < count) client.SendTo(relayPort, tick);
        relay.Pump();
        std::uint32_t number = 0;
        std::uint16_t from = 0;
        while (target.Receive(number, from)) {
            trip.there.push_back({number, clock.Milliseconds() - sentAt(number)});
            // `from` is the relay's port rather than the client's, so the echo passes through the
            // relay and its faults a second time. A doubled datagram is echoed once for each copy.
            target.SendTo(from, number);
        }
        // Pumping again before the clock moves hands the relay the echoes in the millisecond they
        // were sent, so the way back does not grow by a tick.
        relay.Pump();
        while (client.Receive(number, from)) {
            EXPECT_EQ(from, relayPort);
            trip.back.push_back({number, clock.Milliseconds() - sentAt(number)});
        }
        clock.Advance(1);
    }
    trip.statistics = relay.Statistics();
    return trip;
}

TEST(NetSimRelayTest, LosesDoublesAndDelaysAsItsSettingsSay) {
    const NetSimSettings settings{.latencyMs = 100, .jitterMs = 20, .loss = 0.25f, .duplicates = 0.25f, .seed = 7};
    const std::uint32_t count = 4000;
    const Trip trip = Travel(settings, count);

    // Both ways, each datagram that gets through is lost on the way back as often.
    const NetSimStatistics& statistics = trip.statistics;
    // The relay takes in the client's datagrams and one echo for each arrival at the target. With
    // a quarter lost and a quarter of the rest doubled, 4000 sent make about 3750 arrivals, so
    // about 7750 are taken.
    const std::uint64_t taken = count + trip.there.size();
    EXPECT_EQ(statistics.forwarded, trip.there.size() + trip.back.size());
    EXPECT_EQ(statistics.forwarded, taken - statistics.dropped + statistics.duplicated);
    EXPECT_NEAR(static_cast<double>(statistics.dropped) / taken, 0.25, 0.03);
    // Copies are measured against the datagrams that were not dropped, as only those can be
    // doubled.
    EXPECT_NEAR(static_cast<double>(statistics.duplicated) / (taken - statistics.dropped), 0.25, 0.03);

    double total = 0;
    for (const Arrival& arrival : trip.there) {
        EXPECT_GE(arrival.at, 80u);
        EXPECT_LE(arrival.at, 120u);
        total += static_cast<double>(arrival.at);
    }
    EXPECT_NEAR(total / static_cast<double>(trip.there.size()), 100, 2);
    for (const Arrival& arrival : trip.back) {
        // The delay still counts from the client's first sending, so it spans two trips: 2 x 80 to
        // 2 x 120.
        EXPECT_GE(arrival.at, 160u);
        EXPECT_LE(arrival.at, 240u);
    }
    const auto later = [](const Arrival& a, const Arrival& b) { return a.number > b.number; };
    // Looks for two neighbours with the higher number first. Datagrams leave 1 ms apart while the
    // delay varies by up to 20 ms either way, so some must overtake others.
    EXPECT_NE(std::adjacent_find(trip.there.begin(), trip.there.end(), later), trip.there.end()) << "never reordered";

    // The same seed gives the same faults; another seed others.
    EXPECT_EQ(Travel(settings, count).there, trip.there);
    NetSimSettings reseeded = settings;
    reseeded.seed = 8;
    EXPECT_NE(Travel(reseeded, count).there, trip.there);
}

TEST(NetSimRelayTest, ForwardsEachClientFromASocketOfItsOwn) {
    ManualClock clock;
    UdpSocket first, second, target;
    NetSimRelay relay({}, target.Address(), clock);
    EXPECT_EQ(relay.Address(), "");
    ASSERT_TRUE(relay.Start());
    first.SendTo(PortOf(relay.Address()), 1);
    second.SendTo(PortOf(relay.Address()), 2);
    first.SendTo(PortOf(relay.Address()), 3);
    // With default settings this single pump is enough to deliver all three, although the clock
    // never moves.
    relay.Pump();

    // The port that the target saw each number come from: 1 and 3 share a client and so a port, 2
    // has another.
    std::map<std::uint32_t, std::uint16_t> seenFrom;
    std::uint32_t number = 0;
    std::uint16_t from = 0;
    while (target.Receive(number, from)) seenFrom[number] = from;
    ASSERT_EQ(seenFrom.size(), 3u);
    EXPECT_EQ(seenFrom[1], seenFrom[3]);
    EXPECT_NE(seenFrom[1], seenFrom[2]);
    // An answer goes back to the one it answers, and a stranger's word to the relay's sockets goes nowhere.
    target.SendTo(seenFrom[2], 20);
    UdpSocket stranger;
    // Goes straight to the port that stands for `first`, where only the target's answers may pass;
    // so `first` must receive nothing.
    stranger.SendTo(seenFrom[1], 10);
    relay.Pump();
    EXPECT_TRUE(second.Receive(number, from));
    EXPECT_EQ(number, 20u);
    EXPECT_FALSE(first.Receive(number, from));

    EXPECT_FALSE(NetSimRelay({}, "nowhere", clock).Start());
}

TEST(NetSimSettingsTest, ParsesAnySubsetInAnyOrder) {
    std::string error;
    const auto full = NetSimSettings::Parse("seed=7,duplicates=0,loss=0.05,jitter=20,latency=100", error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->latencyMs, 100u);
    EXPECT_EQ(full->jitterMs, 20u);
    EXPECT_FLOAT_EQ(full->loss, 0.05f);
    EXPECT_EQ(full->duplicates, 0);
    EXPECT_EQ(full->seed, 7u);
    const auto some = NetSimSettings::Parse("loss=1", error);
    ASSERT_TRUE(some) << error;
    EXPECT_EQ(some->loss, 1);
    EXPECT_EQ(some->latencyMs, 0u);
    // The empty text is a valid subset too, and names no setting at all.
    EXPECT_TRUE(NetSimSettings::Parse("", error));

    // Covers missing, malformed and out-of-range values, an unknown and a repeated key, empty
    // entries at either end, a wrong separator and a leading space. "nan" needs a check of its own
    // kind, since it compares false with both ends of a range.
    for (const char* text : {"latency", "latency=", "latency=-1", "latency=1.5", "jitter=60001", "loss=1.5",
                             "loss=-0.1", "loss=x", "duplicates=nan", "seed=-1", "speed=3", "latency=1,latency=2",
                             "latency=1,", ",latency=1", "latency=1;jitter=2", " latency=1"}) {
        // Cleared each time so that a message left by the previous text cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(NetSimSettings::Parse(text, error)) << text;
        EXPECT_NE(error, "") << text;
    }
}

}  // namespace
}  // namespace engine::net
