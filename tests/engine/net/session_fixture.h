#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/lobby/lobby_server.h"
#include "engine/net/networked.h"
#include "engine/net/rpc.h"
#include "engine/net/runner.h"
#include "support/scene_test.h"

namespace engine::net {

/// A replicated counter that the host raises every tick, a text, and calls that log what arrives.
class NetProbe : public NetworkBehaviour {
    DECLARE_TYPE(NetProbe, NetworkBehaviour);

public:
    Networked<std::int32_t> Counter{this, 0, &NetProbe::OnCounterChanged};
    Networked<NetworkString<32>> Label{this};
    Networked<Vec3> Offset{this};

    void Note(const RpcInfo& info, std::int32_t sequence);
    /// From anyone to the host, and from the host to everyone.
    Rpc<&NetProbe::Note> RpcToHost{this, RpcSources::All, RpcTargets::StateAuthority};
    Rpc<&NetProbe::Note> RpcToAll{this, RpcSources::StateAuthority, RpcTargets::All};
    /// Only the owner may make it.
    Rpc<&NetProbe::Note> RpcFromOwner{this, RpcSources::InputAuthority, RpcTargets::StateAuthority};

    struct Received {
        PlayerRef source;
        std::int32_t sequence = 0;
        Tick tick = 0;
    };
    std::vector<Received> received;
    std::vector<std::int32_t> counterChanges;  ///< The old values that the change handler saw.
    bool counting = true;
    bool despawnedWithState = false;
    std::int32_t counterAtDespawn = -1;
    /// The counter that each despawned hook saw with the final state, on every peer: the objects are gone after.
    static inline PerRun<std::vector<std::int32_t>> FinalCounters;

private:
    void OnNetworkTick() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnCounterChanged(std::int32_t old) { counterChanges.push_back(old); }
};

/// Moves by its owner's input, predicted by the owner, and notes every input tick that the host used.
class NetMover : public NetworkBehaviour {
    DECLARE_TYPE(NetMover, NetworkBehaviour);

public:
    Networked<Vec3> Position{this};
    Networked<std::int32_t> Steps{this};
    std::vector<Tick> inputTicks;  ///< On the host, and on the owner in forward ticks.
    /// On the host: records whose bytes were made for another tick than the one they came for.
    int mislabelledInputs = 0;

private:
    void OnNetworkTick() override;
};

/// More state than one object may carry in a snapshot.
class NetBulk : public NetworkBehaviour {
    DECLARE_TYPE(NetBulk, NetworkBehaviour);

public:
    Networked<NetworkString<8200>> Text{this};
};

/// The input that a test runner sends: its tick and a step.
struct TestInput {
    std::int32_t tick = 0;
    float step = 0;
};

/// Beside a test's runner: gives its input and notes what it was told.
class SessionRecorder : public Component, public INetworkRunnerCallbacks {
    DECLARE_TYPE(SessionRecorder, Component, INetworkRunnerCallbacks);

public:
    float step = 0.01f;
    bool provideInput = true;
    std::vector<ShutdownReason> shutdowns;
    std::vector<PlayerRef> joined;
    std::vector<PlayerRef> left;
    std::vector<std::vector<std::uint8_t>> reliableData;

private:
    void OnInput(Runner& runner, NetworkInput& input) override;
    void OnShutdown(Runner&, ShutdownReason reason) override { shutdowns.push_back(reason); }
    void OnPlayerJoined(Runner&, PlayerRef player) override { joined.push_back(player); }
    void OnPlayerLeft(Runner&, PlayerRef player) override { left.push_back(player); }
    void OnReliableDataReceived(Runner&, PlayerRef, std::span<const std::uint8_t> data) override {
        reliableData.emplace_back(data.begin(), data.end());
    }
};

/// A test with several runners in one process, a lobby, and one simulated clock.
class SessionTest : public SceneTest {
protected:
    SessionTest();
    ~SessionTest() override;

    Runner& MakeRunner();
    static SessionRecorder& RecorderOf(Runner& runner) { return *runner.GetComponent<SessionRecorder>(); }
    /// The templates that the test's network configuration lists.
    static const NetProbe& ProbeTemplate();
    static const NetMover& MoverTemplate();
    /// Steps frames until the start has answered.
    StartResult Start(Runner& runner, StartArgs args);
    StartArgs Args(StartMode mode, std::string session = "Room") const;
    /// Advances the clock and the frames by `seconds`, a frame of `frame` seconds at a time.
    void Run(double seconds, double frame = 1.0 / 60);
    AppSettings Settings() const;

    ManualClock clock;
    std::unique_ptr<detail::LobbyServer> lobby;
    std::vector<Runner*> runners;
};

}  // namespace engine::net
