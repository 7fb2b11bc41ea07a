/*
 * Puts the runner's current tick in front of a message and passes it to the normal log.
 */
#include "devtools/logs/network_debug.h"

#include "multiplayer/session/server_manager.h"

namespace orvex {

std::string NetworkDebug::Line(const engine::net::Runner& runner, std::string_view message) {
    const std::string tick = fmt::format("{}", runner.CurrentTick());
    // In tick 120, "hit" becomes "120 hit", or "<b>120</b> hit" when the tick is being
    // resimulated.
    return fmt::format("{} {}", runner.IsResimulation() ? "<b>" + tick + "</b>" : tick, message);
}

void NetworkDebug::Log(std::string_view message, Logging::Sender sender, std::optional<Color> colour) {
    const Ref<ServerManager>& manager = ServerManager::Instance;
    const engine::net::Runner* runner = manager ? manager->Runner() : nullptr;
    // Without a runner there is no tick to show, so the message is dropped.
    if (!runner) return;
    Logging::Log(Line(*runner, message), sender, colour);
}

}  // namespace orvex
