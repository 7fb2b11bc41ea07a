#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/net/types.h"

namespace orvex {

/// The host's warnings of what it refused of a player: for each player and kind, the first refusal is logged at once,
/// and the later ones at most once a second, as one line that counts them. A player who keeps lying costs a line a
/// second, not one a tick.
class RefusalLog {
public:
    /// Counts a refusal of `what` (a short phrase that names the kind) from `player`, and logs it when its second is
    /// up.
    void Refused(engine::net::PlayerRef player, std::string_view what, std::string_view detail = {});
    /// Refusals of that player and kind so far.
    std::uint64_t Count(engine::net::PlayerRef player, std::string_view what) const;
    /// Refusals of every player so far, by kind.
    std::map<std::string, std::uint64_t> Totals() const;

    /// The one log of the host's refusals of players' input and calls.
    static RefusalLog& Shared();

private:
    struct Kind {
        std::uint64_t total = 0;
        std::uint64_t unlogged = 0;
        double loggedAt = -1;
    };
    std::map<std::pair<std::int32_t, std::string>, Kind, std::less<>> m_kinds;
};

}  // namespace orvex
