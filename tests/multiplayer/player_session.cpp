/*
 * Runs several network runners in one process, joined through a lobby on loopback and driven by
 * one manual clock. StartSession makes and starts the runners one at a time, the host first, so
 * their order in the list tells host from clients. On the server, the spawner beside a runner
 * answers joins and leaves by creating and removing player objects, and the session waits look for
 * exactly those objects. Every wait is a loop over Run with a frame limit, because clock, lobby
 * and runners advance there together.
 */
#include "player_session.h"

#include <cmath>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/reflection/describe.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {

using namespace engine::net;

DESCRIBE_TYPE(TestPlayerSpawner) { FIELD(m_template); }

void TestPlayerSpawner::OnPlayerJoined(Runner& runner, PlayerRef player) {
    // Clients' runners carry this component too, so the check leaves spawning to the server alone.
    if (!runner.IsServer()) return;
    NetworkObject* object = runner.Spawn(*m_template, {}, {}, player);
    // This registration is what GetPlayerObject finds later, both when the player leaves and in
    // the waits of StartSession and JoinLate.
    if (object) runner.SetPlayerObject(player, object);
}

void TestPlayerSpawner::OnPlayerLeft(Runner& runner, PlayerRef player) {
    if (!runner.IsServer()) return;
    if (NetworkObject* object = runner.GetPlayerObject(player)) runner.Despawn(*object);
}

void TestPlayerSpawner::OnInput(Runner& runner, NetworkInput& input) {
    ServerManager::OnInputCollect->Raise(runner, input);
}

PlayerSessionTest::PlayerSessionTest() {
    StartPlatform();
    engine::Content::Define("resources/NetworkConfig",
                            R"({ "type": "NetworkConfig", "m_tickRate": 30, "m_templates": ["@test/mp/player"] })");
    lobby = std::make_unique<engine::net::detail::LobbyServer>(clock, engine::net::detail::LobbyServer::Options{});
    // Port 0 lets the system pick a free port; Args reads the real one back from the lobby's
    // address.
    EXPECT_TRUE(lobby->Listen("127.0.0.1:0"));
}

PlayerSessionTest::~PlayerSessionTest() {
    for (Runner* runner : runners) {
        if (runner->IsRunning()) (void)runner->Shutdown();
    }
    // Gives the shutdowns half a second of frames while the lobby and the clock, both members,
    // still exist.
    Run(0.5);
}

Runner& PlayerSessionTest::MakeRunner() {
    Object& object = Spawn(R"({ "name": "Runner", "Runner": {},
        "TestPlayerSpawner": { "m_template": "@test/mp/player" } })");
    Runner& runner = *object.GetComponent<Runner>();
    runner.UseClock(clock);
    // A root of its own keeps one runner's copies apart from another's. The size is read before
    // the push, so the host's root is number 0.
    runner.SetSceneRoot(Object::Create("Scene of runner " + std::to_string(runners.size())));
    runner.AddCallbacks(*object.GetComponent<TestPlayerSpawner>());
    runners.push_back(&runner);
    return runner;
}

StartArgs PlayerSessionTest::Args(StartMode mode) const {
    StartArgs args;
    args.mode = mode;
    args.sessionName = "Hall";
    args.appSettings.m_appVersion = "test";
    const std::string address = lobby->Address();
    args.appSettings.m_server = address.substr(0, address.find(':'));
    args.appSettings.m_port = std::stoi(address.substr(address.find(':') + 1));
    return args;
}

void PlayerSessionTest::StartSession(int clients) {
    // The bound is inclusive: two clients make three runners, with the host at index 0.
    for (int i = 0; i <= clients; ++i) {
        Runner& runner = MakeRunner();
        if (i == 0 && hostNetwork) runner.SimulateNetwork(*hostNetwork);
        Task<StartResult> start = runner.StartGame(Args(i == 0 ? StartMode::Host : StartMode::Client));
        // Waits at most 1800 frames, 30 simulated seconds, so a start that never finishes fails
        // the check below instead of hanging.
        for (int frame = 0; frame < 60 * 30 && !start.IsDone(); ++frame) Run(1.0 / 60);
        ASSERT_TRUE(start.IsDone() && start.Result().ok);
    }
    const auto everyoneSeen = [&] {
        for (Runner* viewer : runners) {
            for (Runner* owner : runners) {
                if (!viewer->GetPlayerObject(owner->LocalPlayer())) return false;
            }
        }
        return true;
    };
    for (int frame = 0; frame < 60 * 10 && !everyoneSeen(); ++frame) Run(1.0 / 60);
    ASSERT_TRUE(everyoneSeen());
    Run(0.5);
}

Runner& PlayerSessionTest::JoinLate() {
    Runner& late = MakeRunner();
    Task<StartResult> start = late.StartGame(Args(StartMode::Client));
    for (int frame = 0; frame < 60 * 30 && !start.IsDone(); ++frame) Run(1.0 / 60);
    // EXPECT rather than ASSERT, since ASSERT needs a function that returns void.
    EXPECT_TRUE(start.IsDone() && start.Result().ok);
    // Looks both ways, since the late client and the others learn of each other separately.
    const auto seen = [&] {
        for (Runner* other : runners) {
            if (!late.GetPlayerObject(other->LocalPlayer()) || !other->GetPlayerObject(late.LocalPlayer()))
                return false;
        }
        return true;
    };
    for (int frame = 0; frame < 60 * 10 && !seen(); ++frame) Run(1.0 / 60);
    EXPECT_TRUE(seen());
    Run(0.5);
    return late;
}

NetworkObject& PlayerSessionTest::PlayerObject(Runner& viewer, Runner& owner) {
    NetworkObject* object = viewer.GetPlayerObject(owner.LocalPlayer());
    if (!object) throw std::runtime_error("no player object");
    return *object;
}

void PlayerSessionTest::Run(double seconds, double frame) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / frame)));
    for (int i = 0; i < frames; ++i) {
        // The clock takes whole milliseconds: a frame of 1/60 s adds 17, so 60 frames advance it
        // by 1020 ms.
        clock.Advance(static_cast<std::uint64_t>(std::lround(frame * 1000)));
        lobby->Service();
        Step(1, static_cast<float>(frame));
    }
}

}  // namespace orvex
