#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::net {

/// A simulation step of a session, counted from 1 by the host. 0 is none.
using Tick = std::int32_t;

/// A player of a session, as the host numbered it when the player joined: 1, 2, ... and never reused within the
/// session. 0 is none. Some state counts players from 0 instead; convert with `FromIndex` and `AsIndex` only.
struct PlayerRef {
    std::int32_t raw = 0;

    static constexpr PlayerRef None() { return {}; }
    /// The player whose zero-based number is `index`; none for a negative one.
    static constexpr PlayerRef FromIndex(int index) { return {index >= 0 ? index + 1 : 0}; }

    /// Zero-based, or -1 for none.
    constexpr int AsIndex() const { return raw > 0 ? raw - 1 : -1; }
    constexpr bool IsNone() const { return raw <= 0; }
    constexpr bool IsRealPlayer() const { return raw > 0; }
    constexpr explicit operator bool() const { return raw > 0; }
    constexpr auto operator<=>(const PlayerRef&) const = default;
};

/// A networked object of a session, never reused within it. 0 is none.
struct NetworkId {
    std::uint32_t raw = 0;

    constexpr bool IsValid() const { return raw != 0; }
    constexpr explicit operator bool() const { return raw != 0; }
    constexpr auto operator<=>(const NetworkId&) const = default;
};

/// One networked behaviour: its object, and its place among the object's behaviours. Travels as 8 bytes.
struct NetworkBehaviourId {
    NetworkId object;
    std::int32_t behaviour = 0;

    constexpr bool IsValid() const { return object.IsValid(); }
    constexpr explicit operator bool() const { return IsValid(); }
    constexpr auto operator<=>(const NetworkBehaviourId&) const = default;
};

/// Why a session ended, or why it could not start. The numbers travel and are stored.
enum class ShutdownReason : std::int32_t {
    Ok = 0,
    Error = 1,
    IncompatibleConfiguration = 2,
    ServerInRoom = 3,
    DisconnectedByPluginLogic = 4,
    GameClosed = 5,
    GameNotFound = 6,
    MaxCcuReached = 7,
    InvalidRegion = 8,
    GameIdAlreadyExists = 9,
    GameIsFull = 10,
    InvalidAuthentication = 11,
    CustomAuthenticationFailed = 12,
    AuthenticationTicketExpired = 13,
    CloudTimeout = 14,
    AlreadyRunning = 15,
    InvalidArguments = 16,
    HostMigration = 17,
    ConnectionTimeout = 18,
    ConnectionRefused = 19,
};
inline constexpr int kShutdownReasonCount = 20;

/// "GameIsFull" for `GameIsFull`; "Unknown" for a number outside the list.
std::string_view NameOf(ShutdownReason reason);

/// How a runner takes part in a session.
enum class StartMode {
    Host,              ///< Creates the session, and fails if it exists.
    Client,            ///< Joins the session, and fails if there is none.
    AutoHostOrClient,  ///< Joins the session, or creates it if there is none.
};

/// Who may make a remote call, and on which peers it runs. Flags.
enum class RpcSources : std::uint8_t {
    StateAuthority = 1 << 0,  ///< The host.
    InputAuthority = 1 << 1,  ///< The object's owner.
    Proxies = 1 << 2,         ///< Any other peer.
    All = StateAuthority | InputAuthority | Proxies,
};
enum class RpcTargets : std::uint8_t {
    StateAuthority = 1 << 0,
    InputAuthority = 1 << 1,
    Proxies = 1 << 2,
    All = StateAuthority | InputAuthority | Proxies,
};
constexpr RpcSources operator|(RpcSources a, RpcSources b) {
    return static_cast<RpcSources>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr RpcTargets operator|(RpcTargets a, RpcTargets b) {
    return static_cast<RpcTargets>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Has(RpcSources set, RpcSources flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}
constexpr bool Has(RpcTargets set, RpcTargets flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

enum class RpcChannel : std::uint8_t { Reliable, Unreliable };

/// A session as the lobby lists it.
struct SessionInfo {
    std::string name;
    std::string region;
    bool isVisible = true;  ///< Listed to everyone; a private room is found by its name alone.
    bool isOpen = true;     ///< Still takes players.
    int playerCount = 0;
    int maxPlayers = 0;

    bool operator==(const SessionInfo&) const = default;
};

}  // namespace engine::net
