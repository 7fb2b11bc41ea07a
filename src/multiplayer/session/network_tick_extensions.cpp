/*
 * Reads a player's input record of the current tick to tell which moment of the world that player
 * was looking at.
 */
#include "multiplayer/session/network_tick_extensions.h"

namespace orvex {

engine::net::Tick NetworkTickExtensions::GetPlayerTick(const engine::net::Runner& runner,
                                                       engine::net::PlayerRef player) {
    return GetPlayerView(runner, player).from;
}

NetworkTickExtensions::PlayerView NetworkTickExtensions::GetPlayerView(const engine::net::Runner& runner,
                                                                       engine::net::PlayerRef player) {
    const engine::net::InputRecord* input = runner.GetInput(player);
    if (!input) return {runner.CurrentTick(), std::nullopt, std::nullopt};
    // Off the host the blend stays empty, so callers must test `to` and `alpha` before using them.
    if (!runner.IsServer()) return {input->tick, std::nullopt, std::nullopt};
    return {input->viewFrom, input->viewTo, input->viewAlpha};
}

}  // namespace orvex
