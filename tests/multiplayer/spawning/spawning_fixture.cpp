/*
 * Supplies the spawning tests with templates, a lobby and a connected host and client that run on
 * one manual clock. MakeRunner puts a runner on that clock in a scene root of its own, Start
 * points it at the lobby, and StartPair does both for each peer. Nothing moves unless Run is
 * called, which advances the clock, then serves the lobby, then steps the scene.
 */
#include "spawning_fixture.h"

#include <cmath>

#include "engine/net/network_object.h"

namespace orvex {

SpawningTest::SpawningTest() {
    Content::Define("test/mp/pooled",
                    R"({ "name": "Pooled", "NetworkObject": {}, "PooledObject": {}, "NetworkTransform": {} })");
    Content::Define("test/mp/loose", R"({ "name": "Loose", "NetworkObject": {}, "NetworkTransform": {} })");
    // The blend moves the model alone, and the object stands at the newest state.
    Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {},
        "NetworkTransform": { "m_interpolationTarget": "Model" }, "children": [{ "name": "Model" }, { "name": "Hitboxes", "HitboxRoot": {}, "HitboxRootClientInterpolation": {},
                       "children": [{ "name": "Head", "Hitbox": { "m_radius": 0.2 } }] }] })");
    // What a player may hold, which fades for the others.
    Content::Define("test/mp/held", R"({ "name": "Held", "NetworkObject": {}, "NetworkTransform": {},
        "PersonalSpaceInvader": { "m_renderers": ["Edge"], "m_particles": ["Sparks"] },
        "children": [{ "name": "Edge", "MeshRenderer": {} }, { "name": "Sparks", "ParticleSystem": {} }] })");
    // A test that needs a further template defines this resource anew before it starts the
    // runners, and has to repeat these four if it still uses them.
    Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
        "m_templates": ["@test/mp/pooled", "@test/mp/loose", "@test/mp/player", "@test/mp/held"] })");
    lobby = std::make_unique<net::detail::LobbyServer>(clock, net::detail::LobbyServer::Options{});
    EXPECT_TRUE(lobby->Listen("127.0.0.1:0"));
}

SpawningTest::~SpawningTest() {
    for (net::Runner* runner : runners) {
        // A pointer that is not null is taken for a living runner, so a test that destroys one
        // must remove it from the list.
        if (runner && runner->IsRunning()) (void)runner->Shutdown();
    }
    Run(0.5);
}

net::Runner& SpawningTest::MakeRunner() {
    Object& object = Spawn(R"({ "name": "Runner", "Runner": {}, "NetworkObjectPoolManager": {} })");
    net::Runner& runner = *object.GetComponent<net::Runner>();
    runner.UseClock(clock);
    // Each peer gets its own root, so the host's object and the client's copy of it stay apart in
    // the one process.
    runner.SetSceneRoot(Object::Create("Scene of runner " + std::to_string(runners.size())));
    runners.push_back(&runner);
    return runner;
}

void SpawningTest::StartPair() {
    host = &MakeRunner();
    // The host comes first, as the client joins the room it opens. A failed assertion leaves only
    // this method, with client still null.
    ASSERT_TRUE(Start(*host, net::StartMode::Host).ok);
    client = &MakeRunner();
    ASSERT_TRUE(Start(*client, net::StartMode::Client).ok);
}

net::StartResult SpawningTest::Start(net::Runner& runner, net::StartMode mode) {
    net::StartArgs args;
    args.mode = mode;
    args.sessionName = "Room";
    args.appSettings.m_appVersion = "test";
    const std::string address = lobby->Address();
    args.appSettings.m_server = address.substr(0, address.find(':'));
    // The address is split at its first colon, the host before it and the port after it. The port
    // is known only once the lobby listens.
    args.appSettings.m_port = std::stoi(address.substr(address.find(':') + 1));
    Task<net::StartResult> task = runner.StartGame(std::move(args));
    // Gives up after 3600 frames, a minute at this frame length, so a start that is never answered
    // fails the test instead of hanging it.
    for (int frame = 0; frame < 60 * 60 && !task.IsDone(); ++frame) Run(1.0 / 60);
    return task.IsDone() ? task.Result() : net::StartResult{false, net::ShutdownReason::Error, "no answer"};
}

void SpawningTest::Run(double seconds, double frame) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / frame)));
    for (int i = 0; i < frames; ++i) {
        // Rounded to whole milliseconds: a frame of 1/60 s moves the clock by 17.
        clock.Advance(static_cast<std::uint64_t>(std::lround(frame * 1000)));
        lobby->Service();
        Step(1, static_cast<float>(frame));
    }
}

const net::NetworkObject& SpawningTest::Template(std::string_view name) {
    // Compares the name of the object, not its content path: "Pooled" finds the template defined
    // as test/mp/pooled.
    for (const Ref<net::NetworkObject>& each : Content::LoadResource<net::NetworkConfig>()->m_templates) {
        if (each && each->Owner().Name() == name) return *each;
    }
    throw std::invalid_argument("no such template");
}

}  // namespace orvex
