#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/internal/join_ticket.h"
#include "engine/net/internal/transport.h"
#include "engine/net/types.h"

namespace engine::net {
class NetClock;
}

namespace engine::net::detail {

/// What a host tells the lobby of its room. The lobby takes the host's address from the connection itself, with the
/// port given here.
struct RoomRegistration {
    std::string lobbyName = "PublicLobby";
    std::string name;  ///< Empty: the lobby chooses one.
    std::string region;
    std::string appId;
    std::string appVersion;
    bool isVisible = true;
    bool isOpen = true;
    int playerCount = 1;
    int maxPlayers = 8;
    std::uint16_t port = 0;
    PublicKey hostKey{};
    /// The secret that the lobby seals the room's tickets with. Without it (a host of an earlier build) the lobby gives
    /// the room's players no tickets.
    std::optional<TicketKey> ticketKey;
    /// The host's clock as it sent this, by which the lobby writes when each ticket expires. Set by `RegisterRoom`.
    std::uint64_t clockMs = 0;
};

/// A room as the lobby tells it from every other: a name is unique only within its region.
struct RoomName {
    std::string name;
    /// None for a search of an earlier build, which gave names alone.
    std::optional<std::string> region;

    bool operator==(const RoomName&) const = default;
};

/// Where a room is, and the key that its host must prove.
struct RoomLocation {
    SessionInfo info;
    std::string address;
    PublicKey hostKey{};
};

struct LobbyEvent {
    enum class Kind : std::uint8_t {
        Connected,    ///< The connection to the lobby is up.
        Failed,       ///< The connection failed or was lost: `reason`.
        LoggedIn,     ///< `reason` is `Ok`, or why not.
        SessionList,  ///< `sessions`: the lobby's public rooms of this client's lobby, an empty list included.
        Registered,   ///< `reason` `Ok` with `room`, or `GameIdAlreadyExists`, `InvalidArguments` ...
        Found,        ///< `reason` `Ok` with `room`, or `GameNotFound`, `GameIsFull`, `IncompatibleConfiguration`.
        SeenAt,       ///< After a login: `address`, this client's IPv4 address as the lobby sees it ("a.b.c.d").
    };
    Kind kind = Kind::Connected;
    ShutdownReason reason = ShutdownReason::Ok;
    std::uint32_t request = 0;  ///< The request that it answers.
    std::vector<SessionInfo> sessions;
    RoomLocation room;
    std::string address;
    /// With a room `Found`: what lets this client into it, once and for a short while (see join_ticket.h). Empty from
    /// a room whose host gave the lobby no secret, or for a login without a joiner's key.
    std::vector<std::uint8_t> ticket;
};

/// A client's connection to a lobby server. Requests are answered by events with the request's number, in order. A
/// request made while connecting waits for the connection; one made without a connection is answered with the reason
/// that it failed for.
class LobbyClient {
public:
    explicit LobbyClient(const NetClock& clock, float connectTimeoutSeconds = 5);
    ~LobbyClient();

    /// False for an address that does not parse.
    bool Connect(const std::string& address);
    bool IsConnected() const;

    /// Follows the public rooms of that lobby in `region`, or in all its regions when `region` is empty. Names,
    /// ids and regions are up to 32 printable ASCII characters; anything else is answered `InvalidArguments`. The
    /// rooms that it finds come with tickets bound to `joiner`, when given.
    std::uint32_t Login(const std::string& lobbyName, const std::string& appId, const std::string& appVersion,
                        const std::vector<std::uint8_t>& authentication, const std::string& region = {},
                        const std::optional<JoinerKey>& joiner = std::nullopt);
    /// Stamps it with this client's clock.
    std::uint32_t RegisterRoom(RoomRegistration room);
    /// Keeps the registered room's count and openness current.
    void UpdateRoom(int playerCount, bool isOpen);
    void UnregisterRoom();
    /// A room by name, public or private, of the logged-in lobby and this build: in `region` when given, else the
    /// oldest of that name in the login's regions.
    std::uint32_t FindRoom(const std::string& name, const std::optional<std::string>& region = std::nullopt);
    /// Any public room of the logged-in lobby and this build that has space, but those in `skip`, which the player
    /// could not get into.
    std::uint32_t FindOpenRoom(const std::vector<RoomName>& skip = {});

    void Service(std::vector<LobbyEvent>& events);
    void Disconnect();
    const TransportStatistics& Statistics() const;
    /// Messages from the lobby that did not decode, or answered nothing that was asked, and were dropped.
    std::uint64_t MalformedMessages() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine::net::detail
