/*
 * Picks a player's arrival spot by wrapping the player's index round the spots that are set.
 */
#include "multiplayer/players/session_arrivals.h"

#include <algorithm>

#include "engine/reflection/describe.h"

namespace orvex {

DESCRIBE_TYPE(SessionArrivals) { FIELD(m_spots); }

Ref<Object> SessionArrivals::SpotFor(engine::net::PlayerRef player) const {
    std::vector<Ref<Object>> spots;
    for (const Ref<Object>& spot : m_spots) {
        if (spot) spots.push_back(spot);
    }
    if (spots.empty()) return nullptr;
    // A negative index counts as slot 0. With 3 spots, index 4 gives 4 % 3, the spot at 1.
    const int slot = std::max(player.AsIndex(), 0);
    return spots[static_cast<std::size_t>(slot) % spots.size()];
}

}  // namespace orvex
