#include "engine/net/lobby/lobby_server.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/net/internal/transport.h"
#include "engine/net/lobby/lobby_rooms.h"
#include "engine/net/rpc.h"  // Before the runner, which befriends a function of it.
#include "engine/net/runner.h"

namespace engine::net::detail {
namespace {

/// Room for the longest list that the lobby sends, with a margin.
constexpr std::uint32_t kMaxListBytes = lobby::kMaxListedRooms * 80 + 64;

/// Keeps a kind of line to one a second: the first of a second is written, the rest are counted, and their count goes
/// with the next line, or on a line of its own once a second has passed without one.
class OncePerSecond {
public:
    /// For an event at `now`: when its line is due, the count of those left out before it; otherwise none, and it is
    /// counted.
    std::optional<std::uint64_t> Due(std::uint64_t now) {
        if (m_loggedMs && now - *m_loggedMs < 1000) {
            ++m_unlogged;
            return std::nullopt;
        }
        m_loggedMs = now;
        return std::exchange(m_unlogged, 0);
    }
    /// The count of those left out, once a second has passed since the last line and there are any.
    std::optional<std::uint64_t> Overdue(std::uint64_t now) {
        if (m_unlogged == 0 || now - *m_loggedMs < 1000) return std::nullopt;
        m_loggedMs = now;
        return std::exchange(m_unlogged, 0);
    }

private:
    std::optional<std::uint64_t> m_loggedMs;
    std::uint64_t m_unlogged = 0;  ///< Never more than zero before the first line.
};

/// "connection" or "connections".
std::string Connections(std::uint64_t count) { return count == 1 ? "connection" : "connections"; }

}  // namespace

struct LobbyServer::State {
    State(const NetClock& clock, Options options)
        : clock(clock), options(std::move(options)), rooms(this->options.log) {}

    void Service() {
        rooms.SetTime(clock.Milliseconds());
        events.clear();
        transport->Service(events);
        for (TransportEvent& event : events) Handle(event);
        const auto loginMs = static_cast<std::uint64_t>(options.loginSeconds * 1000);
        for (const PeerId peer : rooms.WithoutLoginFor(loginMs)) Drop(peer);
        LogCounts();
        rooms.LogRefusals();
        rooms.PushLists();
        for (const LobbyRooms::Outgoing& message : rooms.Outbox()) {
            transport->Send(message.peer, Channel::Reliable, message.bytes);
        }
        rooms.Outbox().clear();
        transport->Flush();
    }

    void Handle(const TransportEvent& event) {
        switch (event.kind) {
            case TransportEvent::Kind::Connected: Admit(event.peer); break;
            case TransportEvent::Kind::Disconnected: rooms.Leave(event.peer); break;
            case TransportEvent::Kind::Received:
                if (event.channel != Channel::Reliable || event.data.size() > options.maxMessageBytes) {
                    rooms.CountMalformed();
                } else {
                    rooms.Receive(event.peer, event.data);
                }
                break;
        }
    }

    void Admit(PeerId peer) {
        const std::string address = transport->PeerAddress(peer);
        if (rooms.ClientsFrom(address) >= options.maxClientsPerAddress) {
            return Refuse(peer,
                          fmt::format("Refused {}: its address has {} clients", address, options.maxClientsPerAddress));
        }
        if (rooms.ClientCount() >= options.maxClients) {
            // Whoever goes, the places end up no less evenly shared among addresses: a connection that has not
            // logged in, of an address that holds more than the newcomer's, so that a flood of idle connections keeps
            // nobody out; else one of the address that holds the most, logged in or not, when that holds at least two
            // more; else one that has not logged in, of an address that holds as many. A stranger let go for a player
            // who comes straight back then finds no place, even while the player's login is on its way.
            if (const std::optional<PeerId> idle = rooms.OldestWithoutLogin(address, 1)) {
                Drop(*idle);
            } else if (const std::optional<PeerId> busiest = rooms.MakeWayFor(address)) {
                MakeWay(*busiest, address);
            } else if (const std::optional<PeerId> idle = rooms.OldestWithoutLogin(address, 0)) {
                Drop(*idle);
            } else {
                return Refuse(peer, fmt::format("Refused {}: the lobby has {} clients", address, options.maxClients));
            }
        }
        rooms.Join(peer, address);
    }

    /// Lets go of a connection for a new one from `address`, and logs it as refusals are logged.
    void MakeWay(PeerId peer, const std::string& address) {
        const std::string from = transport->PeerAddress(peer);
        const int held = rooms.ClientsFrom(from);
        transport->DisconnectNow(peer, static_cast<std::uint32_t>(ShutdownReason::MaxCcuReached));
        rooms.Leave(peer);
        const std::optional<std::uint64_t> more = madeWay.Due(clock.Milliseconds());
        if (!more) return;
        Log(fmt::format(
            "Let go of {}, one of the {} connections of its address, to make way for {}: the lobby has {} clients{}",
            from, held, address, options.maxClients, *more == 0 ? "" : fmt::format(" (and {} more let go)", *more)));
    }

    /// Logs one refusal a second at most, with the count of those left out.
    void Refuse(PeerId peer, const std::string& line) {
        transport->DisconnectNow(peer, static_cast<std::uint32_t>(ShutdownReason::MaxCcuReached));
        const std::optional<std::uint64_t> more = refused.Due(clock.Milliseconds());
        if (more) Log(*more == 0 ? line : fmt::format("{} (and {} more refused)", line, *more));
    }

    /// Lets go of a connection that has not logged in, as timed out.
    void Drop(PeerId peer) {
        transport->DisconnectNow(peer, static_cast<std::uint32_t>(ShutdownReason::ConnectionTimeout));
        rooms.Leave(peer);
        ++dropped;
    }

    /// One line a second at most, however many are dropped, refused or let go; those that the last line left out are
    /// told once a second has passed.
    void LogCounts() {
        const std::uint64_t now = clock.Milliseconds();
        if (const std::optional<std::uint64_t> more = refused.Overdue(now)) {
            Log(fmt::format("Refused {} more {} in the last second", *more, Connections(*more)));
        }
        if (const std::optional<std::uint64_t> more = madeWay.Overdue(now)) {
            Log(fmt::format("Let go of {} more {} in the last second to make way for others", *more,
                            Connections(*more)));
        }
        if (dropped == 0 || now - droppedLogged < 1000) return;
        Log(fmt::format("Let go of {} {} that did not log in", dropped, Connections(dropped)));
        dropped = 0;
        droppedLogged = now;
    }

    void Log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    const NetClock& clock;
    Options options;
    mutable std::mutex mutex;  ///< Over everything below, once the lobby serves on its own thread.
    std::unique_ptr<Transport> transport;
    LobbyRooms rooms;
    std::vector<TransportEvent> events;
    std::thread thread;
    std::atomic<bool> stopping = false;
    std::uint64_t dropped = 0;  ///< Connections let go since the last line that told of them.
    std::uint64_t droppedLogged = 0;
    OncePerSecond refused;  ///< Connections refused.
    OncePerSecond madeWay;  ///< Connections let go to make way for another.
};

LobbyServer::LobbyServer(const NetClock& clock, Options options)
    : m_state(std::make_unique<State>(clock, std::move(options))) {}

LobbyServer::~LobbyServer() {
    m_state->stopping = true;
    if (m_state->thread.joinable()) m_state->thread.join();
    if (!m_state->transport) return;
    // Tell every client at once, rather than leave them to find out by their time-out.
    for (const PeerId peer : m_state->rooms.Clients()) {
        m_state->transport->DisconnectNow(peer, static_cast<std::uint32_t>(ShutdownReason::DisconnectedByPluginLogic));
    }
    m_state->transport->Flush();
}

bool LobbyServer::Listen(const std::string& address) {
    const std::scoped_lock lock(m_state->mutex);
    const Options& options = m_state->options;
    auto transport = Transport::Create(
        m_state->clock, TransportOptions{.maxPeers = options.maxClients + 1,  // One more, to refuse it with a word.
                                         .timeoutSeconds = options.timeoutSeconds,
                                         .log = options.log,
                                         .maxPacketBytes = std::max(options.maxMessageBytes, kMaxListBytes),
                                         .maxWaitingBytes = options.maxMessageBytes * 4});
    if (!transport->Listen(address, KeyPair::Generate())) return false;
    m_state->transport = std::move(transport);
    return true;
}

std::string LobbyServer::Address() const {
    const std::scoped_lock lock(m_state->mutex);
    return m_state->transport ? m_state->transport->LocalAddress() : std::string();
}

void LobbyServer::Service() {
    const std::scoped_lock lock(m_state->mutex);
    if (m_state->transport) m_state->Service();
}

int LobbyServer::RoomCount() const {
    const std::scoped_lock lock(m_state->mutex);
    return m_state->rooms.RoomCount();
}

std::uint64_t LobbyServer::MalformedMessages() const {
    const std::scoped_lock lock(m_state->mutex);
    return m_state->rooms.MalformedMessages();
}

void LobbyServer::StartThread() {
    if (m_state->thread.joinable()) return;
    m_state->thread = std::thread([state = m_state.get()] {
        while (!state->stopping) {
            {
                const std::scoped_lock lock(state->mutex);
                if (state->transport) state->Service();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

}  // namespace engine::net::detail
