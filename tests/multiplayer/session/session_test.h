#pragma once

#include <memory>
#include <vector>

#include "engine/net/lobby/lobby_server.h"
#include "engine/net/runner.h"
#include "multiplayer/session/network_tick_extensions.h"
#include "multiplayer/session/server_manager.h"
#include "support/game/platform_test.h"

namespace orvex {

/// Puts the runner that it sits beside on the test's clock, in a scene root of its own, before anyone starts it.
class TestRunnerClock : public Component {
    DECLARE_TYPE(TestRunnerClock, Component);

public:
    static inline PerRun<engine::net::NetClock*> Clock;

private:
    void OnCreate() override;
};

/// On a test player's object: what the player's view was in the last tick that this peer simulated.
class TickProbe : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(TickProbe, NetworkBehaviour);

public:
    NetworkTickExtensions::PlayerView view;
    engine::net::Tick tick = 0;
    engine::net::Tick inputTick = 0;  ///< 0 for a tick without input.

private:
    void OnNetworkTick() override;
};

/// On the test's blade effect, to count them.
class EffectMark : public Component {
    DECLARE_TYPE(EffectMark, Component);
};

/// Notes what a bare runner of a test is told.
class RunnerLog : public Component, public engine::net::INetworkRunnerCallbacks {
    DECLARE_TYPE(RunnerLog, Component, INetworkRunnerCallbacks);

public:
    std::vector<engine::net::PlayerRef> joined;
    std::vector<engine::net::ShutdownReason> shutdowns;
    bool provideInput = true;

private:
    void OnInput(engine::net::Runner& runner, engine::net::NetworkInput& input) override {
        if (provideInput) input.Set(runner.CurrentTick());
    }
    void OnPlayerJoined(engine::net::Runner&, engine::net::PlayerRef player) override { joined.push_back(player); }
    void OnShutdown(engine::net::Runner&, engine::net::ShutdownReason reason) override { shutdowns.push_back(reason); }
};

/// A session manager and bare runners in one process, with a lobby and one simulated clock. The manager's runner is
/// the first that the test makes; the others stand for other players' devices.
class SessionTest : public Platform::PlatformTest {
protected:
    using PlayerRef = engine::net::PlayerRef;
    using Reason = engine::net::ShutdownReason;
    using Runner = engine::net::Runner;

    SessionTest();
    ~SessionTest() override;

    ServerManager& MakeManager();
    Runner& MakeRunner();
    engine::net::StartArgs Args(engine::net::StartMode mode, std::string session) const;
    engine::net::StartResult Start(Runner& runner, engine::net::StartArgs args);
    /// Steps frames until the task is done, for at most a minute of the clock.
    template <class T>
    T Await(const Task<T>& task) {
        for (int frame = 0; frame < 60 * 60 && !task.IsDone(); ++frame) Run(1.0 / 60);
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }
    /// Advances the clock and the frames by `seconds`, a frame of `frame` seconds at a time.
    void Run(double seconds, double frame = 1.0 / 60);
    /// Every spawned networked object of a runner.
    static int ObjectCount(const Runner& runner) { return static_cast<int>(runner.Objects().size()); }

    engine::net::ManualClock clock;
    std::unique_ptr<engine::net::detail::LobbyServer> lobby;
    std::vector<Runner*> runners;
};

}  // namespace orvex
