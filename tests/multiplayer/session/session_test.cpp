/*
 * Sets up online play inside one process: content templates, a lobby, and a manual clock that
 * runners pick up through TestRunnerClock as their objects are created. The constructor has to
 * define the templates and publish the clock before a runner is spawned. After that Run moves
 * everything: each frame advances the clock, serves the lobby and then steps the scene. Start and
 * the destructor both depend on it to get their tasks answered.
 */
#include "multiplayer/session/session_test.h"

#include <cmath>

#include "engine/content/content.h"
#include "engine/net/network_object.h"

namespace orvex {

DESCRIBE_TYPE(TestRunnerClock) {}
DESCRIBE_TYPE(RunnerLog) {}
DESCRIBE_TYPE(TickProbe) {}
DESCRIBE_TYPE(EffectMark) {}

void TickProbe::OnNetworkTick() {
    // A replayed tick would overwrite the probe with an older state, so only ticks simulated for
    // the first time are noted.
    if (Runner().IsResimulation()) return;
    view = NetworkTickExtensions::GetPlayerView(Runner(), InputAuthority());
    tick = Runner().CurrentTick();
    const engine::net::InputRecord* input = GetInput();
    inputTick = input ? input->tick : 0;
}

void TestRunnerClock::OnCreate() {
    auto& runner = *Owner().GetComponent<engine::net::Runner>();
    // Clock holds a pointer to the fixture's clock, hence the two dereferences; it must be set
    // before this component is created.
    runner.UseClock(**Clock);
    runner.SetSceneRoot(Object::Create("Scene of " + Owner().Name()));
}

SessionTest::SessionTest() {
    Content::Define("test/multiplayer/player", R"({ "name": "TestPlayer", "NetworkObject": {}, "TickProbe": {} })");
    Content::Define("test/multiplayer/runner", R"({ "from": "@templates/multiplayer/runner", "TestRunnerClock": {} })");
    Content::Define("test/multiplayer/blade_flash", R"({ "name": "BladeFlash", "EffectMark": {} })");
    Content::Define("test/multiplayer/session", R"({ "from": "@templates/multiplayer/session",
        "NetworkSession": { "m_bladeSpawnEffect": "@test/multiplayer/blade_flash" } })");
    Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_connectionTimeout": 20, "m_templates": ["@test/multiplayer/session", "@test/multiplayer/player"] })");
    *TestRunnerClock::Clock = &clock;
    lobby = std::make_unique<engine::net::detail::LobbyServer>(clock, engine::net::detail::LobbyServer::Options());
    EXPECT_TRUE(lobby->Listen("127.0.0.1:0"));
    engine::net::AppSettings& settings = engine::net::AppSettings::Global();
    settings.m_appVersion = "test";
    EXPECT_TRUE(settings.SetLobbyAddress(lobby->Address()));
}

SessionTest::~SessionTest() {
    for (Runner* runner : runners) {
        if (runner->IsRunning()) (void)runner->Shutdown();
    }
    // Leave and Shutdown only begin here, their tasks are dropped, and the frames below give them
    // time to finish while the lobby and clock still exist.
    if (ServerManager::Instance && ServerManager::Instance->Runner()) (void)ServerManager::Instance->Leave();
    Run(0.5);
}

ServerManager& SessionTest::MakeManager() {
    return Spawn<ServerManager>(R"({ "name": "Server", "ServerManager": {
        "m_runnerTemplate": "@test/multiplayer/runner", "m_playerTemplate": "@test/multiplayer/player",
        "m_sessionTemplate": "@test/multiplayer/session" } })");
}

SessionTest::Runner& SessionTest::MakeRunner() {
    Object& object = Spawn(R"({ "name": "Peer", "Runner": {}, "TestRunnerClock": {}, "RunnerLog": {} })");
    Runner& runner = *object.GetComponent<Runner>();
    runner.AddCallbacks(*object.GetComponent<RunnerLog>());
    runners.push_back(&runner);
    return runner;
}

engine::net::StartArgs SessionTest::Args(engine::net::StartMode mode, std::string session) const {
    engine::net::StartArgs args;
    args.mode = mode;
    args.sessionName = std::move(session);
    args.appSettings = engine::net::AppSettings::Global();
    return args;
}

engine::net::StartResult SessionTest::Start(Runner& runner, engine::net::StartArgs args) {
    return Await(runner.StartGame(std::move(args)));
}

void SessionTest::Run(double seconds, double frame) {
    // Rounds to whole frames but never to none: 0.5 s gives 30 frames of 1/60 s, and 0.001 s still
    // gives one.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / frame)));
    for (int i = 0; i < frames; ++i) {
        // The clock counts whole milliseconds, so a frame of 1/60 s advances it by 17, and
        // Run(0.5) by 510 in all.
        clock.Advance(static_cast<std::uint64_t>(std::lround(frame * 1000)));
        lobby->Service();
        Step(1, static_cast<float>(frame));
    }
}

}  // namespace orvex
