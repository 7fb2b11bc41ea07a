/*
 * Parses the settings of a bad network and runs a UDP relay that applies them. Start resolves the
 * target and opens the relay's socket; each Pump then reads what waits on the sockets and sends
 * what has fallen due. Every datagram read goes through Take, which drops it or queues one or two
 * copies with a due time, and SendDue empties that queue in order of time. A client is known by
 * its address and gets a socket of its own towards the target, so an answer's socket tells whom it
 * is for. Nothing here locks, so calls on one relay must not overlap.
 */
#include "engine/net/net_sim.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <queue>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/math/random.h"
#include "engine/net/internal/transport.h"
#include "engine/net/rpc.h"  // Before the runner, whose friends it declares.
#include "engine/net/runner.h"
#include "engine/scene/per_run.h"
#include "engine/system/log.h"

namespace engine::net {
namespace {

// Parse holds latency and jitter to this, which also keeps the conversion of jitter to int in
// Delay within range.
constexpr std::uint32_t kMaxDelayMs = 60'000;
// Each client costs an open socket for as long as the relay lives, since clients are not removed.
constexpr std::size_t kMaxClients = 256;
/// What may be held at once; beyond it a datagram is dropped, as a full router would.
constexpr std::size_t kMaxHeldBytes = 64 * 1024 * 1024;

template <class Number>
bool ParseWhole(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the check of the end is what
    // refuses "100ms", where it would otherwise yield 100.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ParseChance(std::string_view text, float& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both comparisons are false for a NaN, which from_chars accepts as a number, so that is
    // refused too.
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 1;
}

/// Stores one "name=value" of the settings; false with `error` set when it does not fit.
bool ParseSetting(std::string_view item, NetSimSettings& settings, std::string& error) {
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
        error = fmt::format("'{}' is not name=value", item);
        return false;
    }
    const std::string_view name = item.substr(0, equals);
    const std::string_view value = item.substr(equals + 1);
    bool ok = false;
    if (name == "latency" || name == "jitter") {
        std::uint32_t& field = name == "latency" ? settings.latencyMs : settings.jitterMs;
        // The field is written before its range is checked, so on failure the settings may hold a
        // value over the limit. Parse returns none of them in that case.
        ok = ParseWhole(value, field) && field <= kMaxDelayMs;
    } else if (name == "loss" || name == "duplicates") {
        ok = ParseChance(value, name == "loss" ? settings.loss : settings.duplicates);
    } else if (name == "seed") {
        ok = ParseWhole(value, settings.seed);
    } else {
        error = fmt::format("'{}' is none of latency, jitter, loss, duplicates and seed", name);
        return false;
    }
    if (!ok) {
        const bool chance = name == "loss" || name == "duplicates";
        error = fmt::format("{} must be {}, not '{}'", name,
                            chance           ? "a number from 0 to 1"
                            : name == "seed" ? "a whole number"
                                             : fmt::format("a whole number of milliseconds up to {}", kMaxDelayMs),
                            value);
    }
    return ok;
}

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

/// A non-blocking UDP socket bound to a free loopback port; -1 when there is none.
int OpenSocket() {
    // Non-blocking, because TakeIn reads each socket until a read fails; a blocking socket would
    // hang it there.
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    const sockaddr_in address = Loopback(0);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

std::uint64_t AddressKey(const sockaddr_in& address) {
    // The 32 bits of the address sit above the 16 of the port, so no two endpoints share a key.
    // Both stay in network byte order, as keys are only compared with each other.
    return static_cast<std::uint64_t>(address.sin_addr.s_addr) << 16 | address.sin_port;
}

}  // namespace

std::optional<NetSimSettings>& NetSimSettings::ForHosts() {
    static PerRun<std::optional<NetSimSettings>> forHosts;
    return *forHosts;
}

std::optional<NetSimSettings> NetSimSettings::Parse(std::string_view text, std::string& error) {
    NetSimSettings settings;
    std::vector<std::string_view> names;
    // Takes one item a turn: "latency=100,loss=0.05" yields latency first and leaves "loss=0.05".
    // An empty text skips the loop and gives the defaults.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::string_view name = item.substr(0, item.find('='));
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            error = fmt::format("{} is given twice", name);
            return std::nullopt;
        }
        names.push_back(name);
        if (!ParseSetting(item, settings, error)) return std::nullopt;
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        // The loop would end on the empty rest and accept "loss=0.1,". An empty item elsewhere, as
        // in "loss=0.1,,seed=7", is refused by ParseSetting for want of an equals sign.
        if (comma != std::string_view::npos && text.empty()) {
            error = "the settings end with a comma";
            return std::nullopt;
        }
    }
    return settings;
}

struct NetSimRelay::State {
    /// A datagram on its way, sent from `socket` to `to` once the clock reaches `due`.
    struct Held {
        std::uint64_t due = 0;
        std::uint64_t order = 0;  ///< Ties go by arrival.
        int socket = -1;
        sockaddr_in to{};
        std::vector<std::uint8_t> bytes;

        // Together with std::greater this puts the earliest due datagram on top of the queue,
        // which by default would hold the latest there.
        bool operator>(const Held& other) const { return due != other.due ? due > other.due : order > other.order; }
    };

    /// The socket that stands for one client before the target.
    struct Client {
        sockaddr_in address{};
        int socket = -1;
    };

    NetSimSettings settings;
    std::string targetText;
    sockaddr_in target{};
    const NetClock& clock;
    RandomSource random;
    int socket = -1;
    std::uint16_t port = 0;
    std::vector<Client> clients;
    // Holds positions in `clients`, which stay valid because that vector only grows.
    std::map<std::uint64_t, std::size_t> clientIndex;  ///< By address.
    std::priority_queue<Held, std::vector<Held>, std::greater<>> held;
    // The sum of the sizes in `held`: Take adds to it and SendDue subtracts, and the two must stay
    // in step for the limit to hold.
    std::size_t heldBytes = 0;
    std::uint64_t arrivals = 0;
    NetSimStatistics statistics;
    // Larger than any UDP payload over IPv4, so no datagram is cut short. Every read overwrites
    // it.
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(65536);

    State(NetSimSettings settings, std::string target, const NetClock& clock)
        : settings(settings), targetText(std::move(target)), clock(clock), random(settings.seed) {}

    ~State() {
        for (const Client& client : clients) close(client.socket);
        if (socket >= 0) close(socket);
    }

    std::uint64_t Delay() {
        const auto jitter = static_cast<int>(settings.jitterMs);
        const std::int64_t delay = static_cast<std::int64_t>(settings.latencyMs) + random.Range(-jitter, jitter + 1);
        // Jitter may exceed latency: with 10 and 20, a draw of -15 gives -5, which becomes 0 so
        // that nothing is due before it arrived.
        return static_cast<std::uint64_t>(std::max<std::int64_t>(0, delay));
    }

    /// Drops, delays or doubles one datagram that arrived.
    void Take(int from, const sockaddr_in& to, std::size_t size) {
        // A chance of 0 or 1 is settled without a draw. The number and order of draws decide which
        // faults a seed gives, so an added or moved draw changes the faults of existing seeds.
        if (settings.loss > 0 && (settings.loss >= 1 || random.Value() < settings.loss)) {
            ++statistics.dropped;
            return;
        }
        const bool twice =
            settings.duplicates > 0 && (settings.duplicates >= 1 || random.Value() < settings.duplicates);
        for (int copy = twice ? 2 : 1; copy > 0; --copy) {
            // Checked for each copy, so the first may be held and the second dropped.
            if (heldBytes + size > kMaxHeldBytes) {
                ++statistics.dropped;
                continue;
            }
            // The copy is needed because the next read reuses the buffer while this datagram
            // waits.
            const std::vector<std::uint8_t> bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
            // Each copy draws its own delay, so two copies can arrive apart, with other datagrams
            // between them.
            held.push({clock.Milliseconds() + Delay(), arrivals++, from, to, bytes});
            heldBytes += size;
        }
        if (twice) ++statistics.duplicated;
    }

    /// The socket that forwards for `address`, opened when it first sends; -1 when no more can be had.
    int UpstreamFor(const sockaddr_in& address) {
        const auto found = clientIndex.find(AddressKey(address));
        if (found != clientIndex.end()) return clients[found->second].socket;
        if (clients.size() >= kMaxClients) return -1;
        const int upstream = OpenSocket();
        if (upstream < 0) return -1;
        clientIndex.emplace(AddressKey(address), clients.size());
        clients.push_back({address, upstream});
        return upstream;
    }

    /// Reads one datagram; its size, or -1 when there is none.
    ssize_t Receive(int from, sockaddr_in& sender) {
        socklen_t length = sizeof sender;
        // An empty datagram gives 0 and is relayed like any other, which is why the callers test
        // for >= 0.
        return recvfrom(from, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
    }

    void TakeIn() {
        sockaddr_in sender{};
        for (ssize_t size; (size = Receive(socket, sender)) >= 0;) {
            const int upstream = UpstreamFor(sender);
            if (upstream < 0) {
                ++statistics.dropped;
                continue;
            }
            Take(upstream, target, static_cast<std::size_t>(size));
        }
        // The answers: what arrives on a client's socket goes back to that client from the relay's
        // main socket, the address it sent to.
        for (const Client& client : clients) {
            for (ssize_t size; (size = Receive(client.socket, sender)) >= 0;) {
                // Datagrams from anyone but the target are read and discarded, without being
                // counted.
                if (AddressKey(sender) == AddressKey(target))
                    Take(socket, client.address, static_cast<std::size_t>(size));
            }
        }
    }

    void SendDue(std::uint64_t now) {
        while (!held.empty() && held.top().due <= now) {
            const Held& next = held.top();
            sendto(next.socket, next.bytes.data(), next.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&next.to),
                   sizeof next.to);
            ++statistics.forwarded;
            // Must come before the pop, which destroys the datagram that `next` refers to.
            heldBytes -= next.bytes.size();
            held.pop();
        }
    }
};

NetSimRelay::NetSimRelay(NetSimSettings settings, std::string targetAddress, const NetClock& clock)
    : m_state(std::make_unique<State>(settings, std::move(targetAddress), clock)) {}

NetSimRelay::~NetSimRelay() {
    // What is on its way when the relay closes still arrives, as it would over a network: the goodbyes of a host that
    // quits, above all, whose process takes the relay with it.
    if (m_state->socket < 0) return;
    // What is read here still passes through loss and duplication; the greatest possible time then
    // makes every held datagram due. The sockets close afterwards, with the state.
    m_state->TakeIn();
    m_state->SendDue(std::numeric_limits<std::uint64_t>::max());
}

bool NetSimRelay::Start() {
    State& state = *m_state;
    std::uint32_t host = 0;
    std::uint16_t port = 0;
    // A relay that already has its socket refuses to start again, and port 0 names no target that
    // could be sent to.
    if (state.socket >= 0 || !detail::ParseAddress(state.targetText, host, port) || port == 0) return false;
    state.target = Loopback(port);
    state.target.sin_addr.s_addr = htonl(host == INADDR_ANY ? INADDR_LOOPBACK : host);
    state.socket = OpenSocket();
    if (state.socket < 0) return false;
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    // The socket was bound to port 0, so only the system knows which port it chose.
    getsockname(state.socket, reinterpret_cast<sockaddr*>(&bound), &length);
    state.port = ntohs(bound.sin_port);
    LogInfo("The network misbehaves on purpose at 127.0.0.1:{}: {} ms ± {} ms, {}% lost, {}% twice", state.port,
            state.settings.latencyMs, state.settings.jitterMs, state.settings.loss * 100,
            state.settings.duplicates * 100);
    return true;
}

std::string NetSimRelay::Address() const {
    return m_state->socket < 0 ? "" : fmt::format("127.0.0.1:{}", m_state->port);
}

void NetSimRelay::Pump() {
    if (m_state->socket < 0) return;
    // Reading comes first so that a datagram with no delay leaves in the same call.
    m_state->TakeIn();
    m_state->SendDue(m_state->clock.Milliseconds());
}

const NetSimStatistics& NetSimRelay::Statistics() const { return m_state->statistics; }

}  // namespace engine::net
