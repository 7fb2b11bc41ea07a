#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/net/internal/transport.h"
#include "engine/net/lobby/lobby_protocol.h"

namespace engine::net::detail {

/// What the lobby knows and decides, apart from its sockets: the connected clients, their logins, the rooms and their
/// lists. Each connection may host one room at a time, and one address `kMaxRoomsPerAddress`. Everything it answers
/// goes to `Outbox()`.
///
/// What a client can make it send is bounded: each client has a budget of requests that refills with time, and each
/// lobby's list goes out at most every `kListIntervalMs`, however often its rooms change. What one IP address can learn
/// and log is bounded too, however many connections it holds: its lookups by name that find nothing have a budget of
/// their own, and what is refused of it is logged at most once a second, the first refusal in full and the rest of that
/// second as counts by reason.
///
/// Each room that it gives a player comes with a ticket for that player alone, sealed with the secret that the room's
/// host registered it with, which the host checks before it takes the player in (see join_ticket.h).
class LobbyRooms {
public:
    struct Outgoing {
        PeerId peer = 0;
        std::vector<std::uint8_t> bytes;
    };

    static constexpr double kRequestsPerSecond = 10;
    static constexpr double kRequestBurst = 20;
    static constexpr std::uint64_t kListIntervalMs = 100;
    /// Rooms hosted from one IP address at once: a LAN party behind one router, with a room in every corner.
    static constexpr int kMaxRoomsPerAddress = 16;
    /// Lookups by name that find no room, from one IP address, a room registered under a name of the host's own
    /// among them: `kLookupMissBurst` at once, then one every `kLookupMissIntervalMs`. A player who mistypes a code a
    /// few times never meets it, nor does a LAN party behind one router; someone who guesses codes is answered once
    /// every few seconds, and refused meanwhile.
    static constexpr double kLookupMissBurst = 20;
    static constexpr std::uint64_t kLookupMissIntervalMs = 10'000;
    /// What is refused of one IP address has a log line at most this often.
    static constexpr std::uint64_t kRefusalLogIntervalMs = 1000;
    /// Lines of the rooms of one IP address that open or close: `kRoomLineBurst` at once, then one every
    /// `kRoomLineIntervalMs`; the rest are counted, and the counts told as the budget grows back. A LAN party's rooms
    /// never meet it; a stranger that opens and closes rooms as fast as it may ask costs the log a line a second.
    static constexpr double kRoomLineBurst = 40;
    static constexpr std::uint64_t kRoomLineIntervalMs = 1000;

    /// `log` may be empty.
    explicit LobbyRooms(std::function<void(const std::string&)> log);

    /// Milliseconds by the lobby's clock, which only moves forward.
    void SetTime(std::uint64_t milliseconds) { m_now = std::max(m_now, milliseconds); }

    /// `address` is the client's "a.b.c.d:port", as its connection shows it.
    void Join(PeerId peer, const std::string& address);
    /// Its room goes with it.
    void Leave(PeerId peer);
    /// Handles one message of a connected client; one that does not decode, or is over the client's budget, is
    /// dropped and counted.
    void Receive(PeerId peer, std::span<const std::uint8_t> bytes);
    /// Counts a message refused before it was read: too large, or on the wrong channel.
    void CountMalformed() { ++m_malformed; }
    /// Queues the new list for every client whose list has changed since the last one it was sent, in each lobby whose
    /// last list went out long enough ago.
    void PushLists();

    int ClientCount() const { return static_cast<int>(m_clients.size()); }
    /// Clients whose connection comes from the IP address of `address` ("a.b.c.d:port").
    int ClientsFrom(const std::string& address) const;
    /// For a full lobby and a new connection from the IP address of `address`: the client that has waited longest
    /// without logging in, of an address that holds at least `more` clients more than that one, so that a stranger
    /// whose address holds many cannot push out a player whose login is still on its way.
    std::optional<PeerId> OldestWithoutLogin(const std::string& address, int more) const;
    /// Clients that have not logged in within `ms` of joining.
    std::vector<PeerId> WithoutLoginFor(std::uint64_t ms) const;
    /// For a full lobby and a new connection from the IP address of `address`: a client of the address that holds the
    /// most connections, when that is at least two more than `address` holds, so that letting it go leaves the places
    /// more evenly shared. Of that address's clients, one that hosts no room before one that does, then the one
    /// heard from least recently.
    std::optional<PeerId> MakeWayFor(const std::string& address) const;
    /// Logs what was refused of each address since its last line, where a line is due, and the rooms that opened and
    /// closed beyond its lines' budget, and forgets addresses that have nothing left to count.
    void LogRefusals();
    std::vector<PeerId> Clients() const;
    int RoomCount() const { return static_cast<int>(m_rooms.size()); }
    std::uint64_t MalformedMessages() const { return m_malformed; }
    std::vector<Outgoing>& Outbox() { return m_outbox; }

private:
    struct Room {
        std::string lobbyName;
        std::string region;
        std::string name;
        std::string appId;
        std::string appVersion;
        bool isVisible = true;
        bool isOpen = true;
        int playerCount = 0;
        int maxPlayers = 0;
        std::string host;     ///< The IP address of its host's connection.
        std::string address;  ///< Where players reach it: `host` and the port that the host gave.
        PublicKey hostKey{};
        std::optional<TicketKey> ticketKey;
        std::uint64_t hostClockMs = 0;   ///< The host's clock when it registered the room,
        std::uint64_t registeredMs = 0;  ///< and the lobby's when the registration came.
        std::uint64_t order = 0;         ///< Registration order: lists and searches go oldest first.
    };
    struct Client {
        std::string host;  ///< The IP address of its connection.
        std::uint64_t joinedMs = 0;
        std::optional<lobby::LoginMessage> login;
        std::optional<std::vector<SessionInfo>> listed;  ///< The last list it was sent.
        double budget = kRequestBurst;                   ///< Requests that it may make now.
        std::uint64_t budgetTime = 0;
        std::uint64_t heardMs = 0;  ///< When its last request came, or when it joined.
    };
    /// What an IP address has spent of its lookups, and what was refused of it since its last log line.
    struct Address {
        double misses = kLookupMissBurst;  ///< Lookups that may find nothing now.
        std::uint64_t missesTime = 0;
        std::optional<std::uint64_t> loggedMs;
        std::map<ShutdownReason, std::uint64_t> unlogged;
        double roomLines = kRoomLineBurst;  ///< Lines of its rooms that may be written now.
        std::uint64_t roomLinesTime = 0;
        std::uint64_t opened = 0;  ///< Its rooms that opened, and closed, without a line since the last count.
        std::uint64_t closed = 0;
    };

    /// Takes one request from the client's budget; false when there is none left.
    bool Spend(Client& client) const;
    void Handle(PeerId peer, Client& client, const lobby::LoginMessage& message);
    void Handle(PeerId peer, Client& client, const lobby::RegisterRoomMessage& message);
    void Handle(PeerId peer, Client& client, const lobby::UpdateRoomMessage& message);
    void Handle(PeerId peer, Client& client, const lobby::UnregisterRoomMessage& message);
    void Handle(PeerId peer, Client& client, const lobby::FindRoomMessage& message);
    void Handle(PeerId peer, Client& client, const lobby::FindOpenRoomMessage& message);

    /// With a room found for a login that gave a joiner's key, a ticket to it for that key.
    void Answer(PeerId peer, LobbyEvent::Kind kind, std::uint32_t request, ShutdownReason reason,
                const Room* room = nullptr, const Client* joiner = nullptr);
    void Refuse(PeerId peer, LobbyEvent::Kind kind, std::uint32_t request, ShutdownReason reason,
                const std::string& what);
    void RemoveRoom(PeerId host, const char* why);
    bool IsTaken(const std::string& lobbyName, const std::string& region, const std::string& name) const;
    std::string DrawName(const std::string& lobbyName, const std::string& region) const;
    /// The rooms that a login sees, oldest first.
    std::vector<const Room*> RoomsOf(const lobby::LoginMessage& login) const;
    int RoomsAt(const std::string& host) const;
    std::vector<SessionInfo> ListFor(const lobby::LoginMessage& login) const;
    void Log(const std::string& line) const;
    /// Whether the address has a lookup left that may find nothing; a miss then takes it.
    bool MayLookUp(const std::string& host);
    /// Writes the line of a room of `host` that opened or closed, or counts it when its address's budget is spent.
    void LogRoom(const std::string& host, bool opened, const std::string& line);
    /// Takes a line from the address's budget of room lines; false when there is none left.
    bool TakeRoomLine(Address& address) const;

    std::function<void(const std::string&)> m_log;
    std::map<PeerId, Client> m_clients;
    std::map<PeerId, Room> m_rooms;              ///< By the connection of its host.
    std::map<std::string, Address> m_addresses;  ///< By IP address, while one has something to remember.
    std::set<std::string> m_changedLobbies;
    std::map<std::string, std::uint64_t> m_listTimes;  ///< When each lobby's lists last went out.
    std::uint64_t m_now = 0;
    std::vector<Outgoing> m_outbox;
    std::uint64_t m_nextOrder = 1;
    std::uint64_t m_malformed = 0;
};

}  // namespace engine::net::detail
