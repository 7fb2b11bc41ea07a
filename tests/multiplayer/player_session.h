#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/net/lobby/lobby_server.h"
#include "engine/net/runner.h"
#include "support/game/platform_test.h"

namespace orvex {

/// Beside a test's runner: on the host, spawns a player object for every player who joins, that player owning it.
class TestPlayerSpawner : public Component, public engine::net::INetworkRunnerCallbacks {
    DECLARE_TYPE(TestPlayerSpawner, Component, INetworkRunnerCallbacks);

public:
    Ref<engine::net::NetworkObject> m_template;

private:
    void OnPlayerJoined(engine::net::Runner& runner, engine::net::PlayerRef player) override;
    /// Despawns the object of a player who left, as the game's session manager does.
    void OnPlayerLeft(engine::net::Runner& runner, engine::net::PlayerRef player) override;
    /// As the game's session manager does: whoever fills a player's input does it there.
    void OnInput(engine::net::Runner& runner, engine::net::NetworkInput& input) override;
};

/// Several runners of one session in one process, on one simulated clock, through a lobby on loopback. Every player
/// gets an object of the template "test/mp/player", which a test defines before it starts a runner.
class PlayerSessionTest : public Platform::PlatformTest {
protected:
    PlayerSessionTest();
    ~PlayerSessionTest() override;

    /// Starts a host, then each client, and runs until every peer has every player's object.
    void StartSession(int clients);
    /// One more client, once the session runs: runs until it has everyone's object and everyone has its.
    engine::net::Runner& JoinLate();
    engine::net::Runner& Host() { return *runners.front(); }
    engine::net::Runner& Client(int index = 0) { return *runners.at(1 + index); }
    /// The object of the player of `owner` as `viewer` holds it.
    engine::net::NetworkObject& PlayerObject(engine::net::Runner& viewer, engine::net::Runner& owner);
    template <class T>
    T& PlayerPart(engine::net::Runner& viewer, engine::net::Runner& owner) {
        return *PlayerObject(viewer, owner).Owner().GetComponentInChildren<T>(Inactive::Include);
    }
    /// Advances the clock and the frames by `seconds`.
    void Run(double seconds, double frame = 1.0 / 60);

    /// What the host's clients reach it through, when set before `StartSession`.
    std::optional<engine::net::NetSimSettings> hostNetwork;
    engine::net::ManualClock clock;
    std::unique_ptr<engine::net::detail::LobbyServer> lobby;
    std::vector<engine::net::Runner*> runners;

    /// A runner of the session, not yet started.
    engine::net::Runner& MakeRunner();
    engine::net::StartArgs Args(engine::net::StartMode mode) const;
};

}  // namespace orvex
