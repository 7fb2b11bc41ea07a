#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/logging/logging.h"
#include "core/prelude.h"
#include "engine/net/runner.h"

namespace orvex {

/// Log lines of online play that say in which tick they were written. Write them with `NETWORK_DEBUG_LOG`, which
/// only builds with `DEBUG_MULTIPLAYER`.
struct NetworkDebug {
    /// "<tick> message" at info level, the tick in bold while it is resimulated. Nothing without a session runner.
    static void Log(std::string_view message, Logging::Sender sender = {}, std::optional<Color> colour = {});
    /// The line that `Log` writes in the runner's current tick, before the sender's prefix.
    static std::string Line(const engine::net::Runner& runner, std::string_view message);
    /// Kept for the developer scenes that call it; it shows nothing.
    static void ShowInTable(engine::net::PlayerRef /*player*/, std::string_view /*group*/, std::string_view /*text*/,
                            float /*width*/) {}
};

}  // namespace orvex

#if defined(DEBUG_MULTIPLAYER)
#define NETWORK_DEBUG_LOG(...) ::orvex::NetworkDebug::Log(__VA_ARGS__)
#else
#define NETWORK_DEBUG_LOG(...) \
    do {                       \
    } while (false)
#endif
