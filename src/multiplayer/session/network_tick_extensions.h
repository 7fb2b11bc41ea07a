#pragma once

#include <optional>

#include "engine/net/runner.h"

namespace orvex {

/// At which tick a player saw the world when it acted, from that player's input of the tick being simulated: what a
/// lag-compensated check of a cut or a hit goes by.
struct NetworkTickExtensions {
    struct PlayerView {
        engine::net::Tick from = 0;
        std::optional<engine::net::Tick> to;
        std::optional<float> alpha;
    };

    /// On the host the tick that the player's view blended from; on the player's own device its input's tick; the
    /// current tick when there is no input of that player in this tick.
    static engine::net::Tick GetPlayerTick(const engine::net::Runner& runner, engine::net::PlayerRef player);
    /// The same, with the tick blended to and the blend, which only the host knows.
    static PlayerView GetPlayerView(const engine::net::Runner& runner, engine::net::PlayerRef player);
};

}  // namespace orvex
