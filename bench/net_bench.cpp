/*
 * Measures the tick cost, the resimulation cost and the traffic of a networked session of one host
 * and seven clients. EightPlayers builds the session on a manual clock: a lobby, eight runners
 * that join one after another, then an avatar for each player and a number of props. BenchPlayer
 * turns the current tick into a pose, which travels as input and which BenchAvatar copies into
 * networked state. The benchmarks either update the runners directly, to time one part, or run
 * whole frames, to count bytes.
 */
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "engine/content/content.h"
#include "engine/content/content_folders.h"
#include "engine/net/internal/runner_core.h"
#include "engine/net/lobby/lobby_server.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/net/networked.h"
#include "engine/net/runner.h"
#include "engine/scene/runtime.h"
#include "support/temporary_folder.h"

// Sessions of eight players in one process, on loopback, by one simulated clock.

namespace engine::net {

// Reaches the runner's m_core, so that NetResimulate can call Resimulate directly without waiting
// for a snapshot to cause it.
struct RunnerInternals {
    static detail::RunnerCore& Core(Runner& runner) { return *runner.m_core; }
};

namespace {

/// What one player sends every tick: a head and two hands, their buttons and finger curls.
struct PoseInput {
    std::array<float, 3> head{};
    std::array<float, 4> headRotation{};
    struct Hand {
        std::array<float, 3> position{};
        std::array<float, 4> rotation{};
        std::array<float, 5> curls{};
        std::array<float, 2> stick{};
        std::array<std::uint8_t, 4> buttons{};
        std::array<float, 3> pointed{};
    };
    std::array<Hand, 2> hands{};
    std::array<float, 3> feet{};
    std::array<std::uint8_t, 4> flags{};
    std::array<float, 2> grips{};
};
// Head and rotation take 28 bytes, each hand 72, the feet 12, the flags 4 and the grips 8: 28 +
// 144 + 12 + 4 + 8 = 196, with no padding. A changed field changes the size of every input and so
// the bandwidth figures.
static_assert(sizeof(PoseInput) == 196);

/// A player's head and hands, set every tick from the owner's input.
class BenchAvatar : public NetworkBehaviour {
    DECLARE_TYPE(BenchAvatar, NetworkBehaviour);

public:
    Networked<Vec3> Head{this};
    Networked<Quat> HeadRotation{this};
    Networked<Vec3> LeftHand{this};
    Networked<Quat> LeftRotation{this};
    Networked<Vec3> RightHand{this};
    Networked<Quat> RightRotation{this};
    Networked<std::int32_t> Buttons{this};

private:
    void OnNetworkTick() override {
        PoseInput input;
        const InputRecord* record = GetInput();
        // Without an input for this tick the avatar keeps its last pose.
        if (!record || !record->TryGet(input)) return;
        Head = Vec3(input.head[0], input.head[1], input.head[2]);
        // The input stores x, y, z, w, while the constructor takes w first, hence index 3 before
        // 0, 1 and 2. OnInput writes the same order.
        HeadRotation = Quat(input.headRotation[3], input.headRotation[0], input.headRotation[1], input.headRotation[2]);
        LeftHand = Vec3(input.hands[0].position[0], input.hands[0].position[1], input.hands[0].position[2]);
        LeftRotation = Quat(input.hands[0].rotation[3], input.hands[0].rotation[0], input.hands[0].rotation[1],
                            input.hands[0].rotation[2]);
        RightHand = Vec3(input.hands[1].position[0], input.hands[1].position[1], input.hands[1].position[2]);
        RightRotation = Quat(input.hands[1].rotation[3], input.hands[1].rotation[0], input.hands[1].rotation[1],
                             input.hands[1].rotation[2]);
        // BenchPlayer leaves the buttons at zero, so this word adds no changes to the traffic.
        Buttons = input.hands[0].buttons[0];
    }
};
DESCRIBE_TYPE(BenchAvatar) {}

/// Something of the world that the host moves now and then.
class BenchProp : public NetworkBehaviour {
    DECLARE_TYPE(BenchProp, NetworkBehaviour);

public:
    Networked<Vec3> Position{this};
    Networked<std::int32_t> State{this};

private:
    void OnNetworkTick() override {
        // Each prop changes once in 30 ticks, at a tick set by its id, so that the changes spread
        // out instead of falling on one tick: id 47 changes at ticks 17, 47, 77 and so on.
        if (HasStateAuthority() && Runner().CurrentTick() % 30 == NetObject().Id().raw % 30) State = State + 1;
    }
};
DESCRIBE_TYPE(BenchProp) {}

/// Moves a player's head and hands along slow curves, as a person looking about would.
class BenchPlayer : public Component, public INetworkRunnerCallbacks {
    DECLARE_TYPE(BenchPlayer, Component, INetworkRunnerCallbacks);

public:
    float phase = 0;

private:
    void OnInput(Runner& runner, NetworkInput& input) override {
        // Time comes from the tick and not from a real clock, so a tick's pose doesn't depend on
        // how fast the machine runs. The phase keeps the eight players from moving in step.
        const float t = static_cast<float>(runner.CurrentTick()) / static_cast<float>(runner.TickRate()) + phase;
        PoseInput pose;
        pose.head = {0.3f * std::sin(t), 1.6f + 0.05f * std::sin(2 * t), 0.3f * std::cos(t)};
        const Quat turn = glm::angleAxis(0.5f * std::sin(0.7f * t), Vec3(0, 1, 0));
        pose.headRotation = {turn.x, turn.y, turn.z, turn.w};
        for (int h = 0; h < 2; ++h) {
            const float side = h == 0 ? -1.0f : 1.0f;
            // The side keeps the hands apart: the left one's x stays within -0.5 and -0.1, the
            // right one's within 0.1 and 0.5.
            pose.hands[h].position = {side * 0.3f + 0.2f * std::sin(3 * t + side), 1.1f + 0.2f * std::cos(2 * t),
                                      0.3f + 0.1f * std::sin(t)};
            // The axis is normalized because angleAxis expects a unit vector.
            const Quat hand = glm::angleAxis(std::sin(2 * t), glm::normalize(Vec3(side, 1, 0.5f)));
            pose.hands[h].rotation = {hand.x, hand.y, hand.z, hand.w};
            pose.hands[h].curls = {0.5f + 0.5f * std::sin(t), 0.2f, 0.2f, 0.2f, 0.1f};
        }
        pose.feet = {pose.head[0], 0, pose.head[2]};
        input.Set(pose);
    }
};
DESCRIBE_TYPE(BenchPlayer) {}

/// A host and seven clients with an avatar each and `props` objects of the world, behind `network` if any.
class EightPlayers {
public:
    // Content is defined before any runner starts, and the avatars are spawned only after all
    // eight starts, because ActivePlayers is walked just once.
    explicit EightPlayers(int props, std::optional<NetSimSettings> network = std::nullopt)
        : m_runtime(RuntimeOptions{DefaultContentFolders(), m_data.Path(), 1}) {
        Content::Define("bench/net/avatar", R"({ "name": "Avatar", "NetworkObject": {}, "BenchAvatar": {} })");
        Content::Define("bench/net/prop", R"({ "name": "Prop", "NetworkObject": {}, "BenchProp": {} })");
        Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@bench/net/avatar", "@bench/net/prop"] })");
        m_lobby = std::make_unique<detail::LobbyServer>(clock, detail::LobbyServer::Options{});
        // Port 0 lets the system pick a free port, which Start reads back from the lobby's
        // address.
        m_lobby->Listen("127.0.0.1:0");
        // Runner 0 is the host and starts first, so that the clients have a session to join. The
        // benchmarks rely on this order: index 0 is the host and 1 to 7 are the clients.
        for (int i = 0; i < 8; ++i) {
            Object& object = Object::Create("Runner");
            Runner& runner = object.AddComponent<Runner>();
            BenchPlayer& player = object.AddComponent<BenchPlayer>();
            player.phase = static_cast<float>(i);
            runner.UseClock(clock);
            runner.SetSceneRoot(Object::Create("Scene"));
            runner.AddCallbacks(player);
            runners.push_back(&runner);
            // Set before Start, so that the joining goes through the simulated network as well.
            // Only the host's runner is given it.
            if (i == 0 && network) runner.SimulateNetwork(*network);
            Start(runner, i == 0 ? StartMode::Host : StartMode::Client);
        }
        Runner& host = *runners[0];
        const auto& avatar = *Content::Load<NetworkObject>("bench/net/avatar");
        const auto& prop = *Content::Load<NetworkObject>("bench/net/prop");
        for (const PlayerRef player : host.ActivePlayers()) host.Spawn(avatar, {}, {}, player);
        for (int i = 0; i < props; ++i) host.Spawn(prop, Vec3(static_cast<float>(i), 0, 0));
        // Three seconds for the spawned objects to reach the clients before anything is measured.
        Run(3);
    }

    /// A frame of `milliseconds` for everyone.
    void Frame(std::uint64_t milliseconds) {
        // The clock moves first, so that the lobby and the runners work at the new time within the
        // same frame.
        clock.Advance(milliseconds);
        m_lobby->Service();
        m_runtime.Step(static_cast<float>(milliseconds) / 1000.0f);
    }

    // Makes 30 frames of 33 ms for each second asked, with any fraction of a frame cut off:
    // Run(10) is 300 frames.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) Frame(33);
    }

    // Shared by the lobby and all the runners. Being declared first, it outlives the members
    // below.
    ManualClock clock;
    std::vector<Runner*> runners;

private:
    void Start(Runner& runner, StartMode mode) {
        StartArgs args;
        args.mode = mode;
        args.sessionName = "Bench";
        args.appSettings.m_server = "127.0.0.1";
        args.appSettings.m_port = std::stoi(m_lobby->Address().substr(m_lobby->Address().find(':') + 1));
        Task<StartResult> task = runner.StartGame(args);
        // The start needs frames to make progress, so this steps the whole session, runners
        // already started included, until the task is done or 600 frames of 16 ms, 9.6 simulated
        // seconds, have gone by.
        for (int i = 0; i < 600 && !task.IsDone(); ++i) Frame(16);
    }

    // The order of declaration matters: m_runtime is built with the folder's path, so the folder
    // has to be constructed before it and destroyed after it.
    TemporaryFolder m_data;
    Runtime m_runtime;
    std::unique_ptr<detail::LobbyServer> m_lobby;
};

/// The host's cost of one tick, with its network: receiving eight players' input, simulating, and a snapshot to each.
void NetTickHost8Players(benchmark::State& state) {
    // With the eight avatars, 92 props make 100 spawned objects.
    EightPlayers session(92);
    Runner& host = *session.runners[0];
    for (auto _ : state) {
        state.PauseTiming();
        // At 30 ticks a second a tick lasts 33.3 ms, so 34 ms gives the host at least one to
        // simulate in each iteration. The clients update first, untimed, so that their traffic is
        // already on its way when the host's update is timed.
        session.clock.Advance(34);
        for (std::size_t i = 1; i < session.runners.size(); ++i) session.runners[i]->Update();
        state.ResumeTiming();
        host.Update();
    }
    state.counters["objects"] = static_cast<double>(host.Objects().size());
}
BENCHMARK(NetTickHost8Players)->Unit(benchmark::kMicrosecond);

/// A client simulating its own avatar again over ten ticks, as after each snapshot on a slow network.
void NetResimulate(benchmark::State& state) {
    EightPlayers session(92);
    Runner& client = *session.runners[1];
    detail::RunnerCore& core = RunnerInternals::Core(client);
    // The clock stands still and the lobby isn't served in this loop, so the time is that of
    // simulation without new traffic.
    for (auto _ : state) core.Resimulate(core.tick - 10);
}
BENCHMARK(NetResimulate)->Unit(benchmark::kMicrosecond);

/// Each client's traffic, every UDP payload byte, while every head and hand moves every tick: in all, and what its
/// snapshots and inputs took, with the bytes of one datagram of inputs.
void MeasureBandwidth(benchmark::State& state, EightPlayers& session) {
    struct Totals {
        double up = 0, down = 0, snapshots = 0, inputs = 0, inputDatagrams = 0;
    };
    const auto totals = [&] {
        Totals all;
        // Starts at 1 to leave out the host, whose traffic is the sum of all its links.
        for (std::size_t i = 1; i < session.runners.size(); ++i) {
            const NetStatistics& statistics = session.runners[i]->Statistics();
            all.up += static_cast<double>(statistics.bytesSent);
            all.down += static_cast<double>(statistics.bytesReceived);
            all.snapshots += static_cast<double>(statistics.Received(TrafficKind::Snapshots).bytes);
            all.inputs += static_cast<double>(statistics.Sent(TrafficKind::Inputs).bytes);
            all.inputDatagrams += static_cast<double>(statistics.Sent(TrafficKind::Inputs).messages);
        }
        return all;
    };
    Totals before, after;
    for (auto _ : state) {
        // The counters run from the session's start, so only the difference between the two
        // readings is used. That keeps joining and spawning out of the figures. Both readings are
        // replaced in each iteration, so with more than one the last would count.
        before = totals();
        session.Run(10);
        after = totals();
    }
    // Seven clients times the ten seconds asked of Run: 700,000 bytes more in all read as 10,000 a
    // second for each client.
    const double perClientSecond = 7 * 10;
    state.counters["upBytesPerSecond"] = (after.up - before.up) / perClientSecond;
    state.counters["downBytesPerSecond"] = (after.down - before.down) / perClientSecond;
    state.counters["snapshotBytesPerSecond"] = (after.snapshots - before.snapshots) / perClientSecond;
    state.counters["inputBytesPerSecond"] = (after.inputs - before.inputs) / perClientSecond;
    // The lower bound of 1 avoids a division by zero when no input was sent.
    state.counters["inputBytesPerDatagram"] =
        (after.inputs - before.inputs) / std::max(1.0, after.inputDatagrams - before.inputDatagrams);
}

void NetBandwidth8Players(benchmark::State& state) {
    EightPlayers session(92);
    MeasureBandwidth(state, session);
}
// One iteration is enough, since the byte counters are the result and each iteration already spans
// 300 frames.
BENCHMARK(NetBandwidth8Players)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The same behind a slow and lossy network, as the arena's eight play on.
void NetBandwidth8PlayersLossy(benchmark::State& state) {
    EightPlayers session(92, NetSimSettings{.latencyMs = 100, .jitterMs = 20, .loss = 0.05f, .seed = 3});
    session.Run(5);  // Long enough for the clients to have measured the loss.
    MeasureBandwidth(state, session);
}
BENCHMARK(NetBandwidth8PlayersLossy)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace engine::net
