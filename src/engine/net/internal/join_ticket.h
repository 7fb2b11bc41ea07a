#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/internal/transport.h"

namespace engine::net::detail {

// How a joiner proves that the lobby sent it. A host gives the lobby a secret of its room's when it registers it; the
// lobby gives each player whom it sends there a ticket sealed with that secret, which names the room, the player's
// signing key and when it expires by the host's clock. The player hands the ticket to the host with its join, and a
// signature of it and of the host's key; the host opens it, checks the signature and takes each ticket once.

/// The secret that a room's host shares with the lobby: only the two of them can seal or open the room's tickets.
using TicketKey = std::array<std::uint8_t, 32>;
/// A joiner's public signing key, which its tickets are bound to.
using JoinerKey = std::array<std::uint8_t, 32>;
/// A joiner's signature of its ticket and of the host's key.
using JoinProof = std::array<std::uint8_t, 64>;

inline constexpr std::size_t kMaxTicketBytes = 256;
/// How long a ticket lasts from the lobby's answer. A player asks for one just before each attempt at a join, and
/// gives up a join after 60 s: twice that leaves room for a host's clock that the lobby reads a few seconds late.
inline constexpr std::uint64_t kTicketLifeMs = 120000;
/// Tickets that a room remembers as taken at most: 4,096 joins within a ticket's life, where a full room of fair
/// players, each joining again a few times, takes a few dozen. Past it the one that expires first is forgotten, which
/// only the player that it was given to could use again, since a ticket travels sealed on both of its ways.
inline constexpr std::size_t kMaxTakenTickets = 4096;

/// A player's signing keys, fresh for each runner: the lobby binds tickets to the public one.
struct JoinerKeys {
    JoinerKey publicKey{};
    std::array<std::uint8_t, 64> secretKey{};

    static JoinerKeys Generate();
    JoinProof Sign(std::span<const std::uint8_t> ticket, const PublicKey& hostKey) const;
};

/// A room's secret, from the system's random source.
TicketKey GenerateTicketKey();

/// What a ticket says, sealed.
struct TicketContents {
    std::array<std::uint8_t, 16> id{};  ///< Drawn when it is sealed: what the host remembers it by.
    JoinerKey joiner{};
    std::uint64_t expiresMs = 0;  ///< By the host's clock.
    std::string room;
    std::string region;
};

/// Seals it under a fresh id (and a fresh nonce).
std::vector<std::uint8_t> SealTicket(TicketContents contents, const TicketKey& key);
/// None for a ticket that another key sealed, or that was changed, or that does not parse.
std::optional<TicketContents> OpenTicket(std::span<const std::uint8_t> ticket, const TicketKey& key);

enum class TicketVerdict : std::uint8_t {
    Valid,
    Missing,   ///< The join carries none.
    Foreign,   ///< Not sealed for this room, or for another player than the one whose signature it bears.
    Expired,   ///< Too old.
    Replayed,  ///< Taken already.
};

/// A room's side of its tickets: it opens each, and remembers those that it took until they expire.
class TicketGate {
public:
    TicketGate() = default;
    explicit TicketGate(const TicketKey& key) : m_key(key) {}

    const TicketKey& Key() const { return m_key; }
    /// Checks a join's ticket against this room (its lobby name and region) and the host's key, and takes it when it
    /// is valid, so that it is refused ever after.
    TicketVerdict Admit(std::span<const std::uint8_t> ticket, const JoinProof& proof, const PublicKey& hostKey,
                        std::string_view room, std::string_view region, std::uint64_t nowMs);
    /// Tickets taken that have not expired yet, `kMaxTakenTickets` at most.
    std::size_t Remembered() const { return m_taken.size(); }

private:
    using TicketId = std::array<std::uint8_t, 16>;

    TicketKey m_key{};
    std::set<TicketId> m_taken;
    std::set<std::pair<std::uint64_t, TicketId>> m_byExpiry;  ///< The same, by when each expires.
};

}  // namespace engine::net::detail
