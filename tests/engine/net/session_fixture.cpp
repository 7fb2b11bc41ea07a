/*
 * Runs whole network sessions inside one test process: several runners and a lobby server share
 * one manual clock, so time moves only when Run is called. The constructor defines the templates
 * and the network configuration and opens the lobby. A test then takes runners from MakeRunner and
 * passes them to Start, which steps frames until the answer arrives. The probe, mover and recorder
 * components log what reaches them for the test to check.
 */
#include "session_fixture.h"

#include <cmath>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"

namespace engine::net {

DESCRIBE_TYPE(NetProbe) {}
DESCRIBE_TYPE(NetMover) {}
DESCRIBE_TYPE(NetBulk) {}
DESCRIBE_TYPE(SessionRecorder) {}

void NetProbe::Note(const RpcInfo& info, std::int32_t sequence) {
    received.push_back({info.source, sequence, info.tick});
}

void NetProbe::OnNetworkTick() {
    if (HasStateAuthority() && counting) Counter = Counter + 1;
}

// Without state, Counter is not read and counterAtDespawn keeps its -1.
void NetProbe::OnNetworkDespawned(bool hasState) {
    despawnedWithState = hasState;
    if (!hasState) return;
    counterAtDespawn = Counter;
    FinalCounters->push_back(counterAtDespawn);
}

void NetMover::OnNetworkTick() {
    const InputRecord* record = GetInput();
    TestInput input;
    // A tick without a record, or whose record holds no TestInput, moves nothing and counts no
    // step.
    if (!record || !record->TryGet(input)) return;
    // On a peer without state authority, ticks that are not forward still move the object but are
    // not logged.
    if (HasStateAuthority() || Runner().IsForward()) inputTicks.push_back(record->tick);
    // OnInput stamps the input with the tick it was made for, so a difference means the record
    // carries another tick's bytes.
    if (HasStateAuthority() && input.tick != record->tick) ++mislabelledInputs;
    Position = Position.Get() + Vec3(input.step, 0, 0);
    Steps = Steps + 1;
    Owner().SetPosition(Position);
}

void SessionRecorder::OnInput(Runner& runner, NetworkInput& input) {
    if (provideInput) input.Set(TestInput{runner.CurrentTick(), step});
}

SessionTest::SessionTest() {
    Content::Define("test/net/probe", R"({ "name": "Probe", "NetworkObject": {}, "NetProbe": {} })");
    Content::Define("test/net/mover",
                    R"({ "name": "Mover", "NetworkObject": {}, "NetworkTransform": {}, "NetMover": {} })");
    Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/net/probe", "@test/net/mover"] })");
    detail::LobbyServer::Options options;
    lobby = std::make_unique<detail::LobbyServer>(clock, options);
    // Port 0 lets the system pick a free port; Settings reads the real one back from the lobby's
    // address.
    EXPECT_TRUE(lobby->Listen("127.0.0.1:0"));
}

SessionTest::~SessionTest() {
    for (Runner* runner : runners) {
        if (runner->IsRunning()) (void)runner->Shutdown();
    }
    // Gives the shutdowns 30 more frames while the lobby and the clock still exist, since members
    // are destroyed after this body.
    Run(0.5);
}

Runner& SessionTest::MakeRunner() {
    Object& object = Spawn(R"({ "name": "Runner", "Runner": {}, "SessionRecorder": {} })");
    Runner& runner = *object.GetComponent<Runner>();
    runner.UseClock(clock);
    runner.SetSceneRoot(Object::Create("Scene of runner " + std::to_string(runners.size())));
    runner.AddCallbacks(*object.GetComponent<SessionRecorder>());
    runners.push_back(&runner);
    return runner;
}

const NetProbe& SessionTest::ProbeTemplate() { return *Content::Load<NetProbe>("test/net/probe"); }
const NetMover& SessionTest::MoverTemplate() { return *Content::Load<NetMover>("test/net/mover"); }

AppSettings SessionTest::Settings() const {
    AppSettings settings;
    settings.m_appVersion = "test";
    const std::string address = lobby->Address();
    settings.m_server = address.substr(0, address.find(':'));
    settings.m_port = std::stoi(address.substr(address.find(':') + 1));
    return settings;
}

StartArgs SessionTest::Args(StartMode mode, std::string session) const {
    StartArgs args;
    args.mode = mode;
    args.sessionName = std::move(session);
    args.appSettings = Settings();
    return args;
}

StartResult SessionTest::Start(Runner& runner, StartArgs args) {
    Task<StartResult> task = runner.StartGame(std::move(args));
    // At most 3600 frames, a simulated minute, so a start that never answers becomes a failed
    // result instead of a hang.
    for (int frame = 0; frame < 60 * 60 && !task.IsDone(); ++frame) Run(1.0 / 60);
    return task.IsDone() ? task.Result() : StartResult{false, ShutdownReason::Error, "no answer"};
}

void SessionTest::Run(double seconds, double frame) {
    // Rounds to the nearest frame and runs at least one: 0.5 seconds at 1/60 is 30 frames.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / frame)));
    for (int i = 0; i < frames; ++i) {
        // The clock takes whole milliseconds, so a 1/60 frame advances it by 17. It moves first,
        // so the lobby and the objects see the same time within a frame.
        clock.Advance(static_cast<std::uint64_t>(std::lround(frame * 1000)));
        lobby->Service();
        Step(1, static_cast<float>(frame));
    }
}

}  // namespace engine::net
