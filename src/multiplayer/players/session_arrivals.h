#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"

namespace orvex {

/// Beside an area's arrival spot: where each player of a session appears there, so that players who arrive together
/// stand apart rather than inside one another.
class SessionArrivals : public Component {
    DECLARE_TYPE(SessionArrivals, Component);

public:
    /// The spot of the player's slot. Slots come round again once every spot has had its player; none without spots.
    Ref<Object> SpotFor(engine::net::PlayerRef player) const;

    std::vector<Ref<Object>> m_spots;  ///< One for each player slot, the first usually the arrival spot itself.
};

}  // namespace orvex
