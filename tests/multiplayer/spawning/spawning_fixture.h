#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/lobby/lobby_server.h"
#include "engine/net/runner.h"
#include "support/game/rig_test.h"

namespace orvex {

/// A host and a client in one process, each a runner with the session's object provider, a lobby, one simulated
/// clock, and the single-player rig standing by. Both peers lend from the same pools, as the process has one set.
class SpawningTest : public RigTest {
protected:
    SpawningTest();
    ~SpawningTest() override;

    /// A runner with the provider on its object; the provider switches the pools as it is made.
    net::Runner& MakeRunner();
    void StartPair();
    /// Steps frames until the start has answered.
    net::StartResult Start(net::Runner& runner, net::StartMode mode);
    /// Advances the clock and the frames by `seconds`.
    void Run(double seconds, double frame = 1.0 / 60);
    /// A template of the test's network configuration: "Pooled", "Loose" (no pool), "Player" or "Held".
    static const net::NetworkObject& Template(std::string_view name);
    /// The object of that id on that peer, or null.
    static net::NetworkObject* On(const net::Runner& runner, net::NetworkId id) { return runner.FindObject(id); }

    net::ManualClock clock;
    std::unique_ptr<net::detail::LobbyServer> lobby;
    std::vector<net::Runner*> runners;
    net::Runner* host = nullptr;
    net::Runner* client = nullptr;
};

}  // namespace orvex
