#include <map>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "session_fixture.h"

// Eight peers in one process, through a relay that delays, jitters, drops and duplicates, for a long simulated time.

namespace engine::net {
namespace {

class Soak : public SessionTest {
protected:
    Soak() {
        Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_connectTimeout": 60, "m_templates": ["@test/net/probe", "@test/net/mover"] })");
    }

    void RunSoak(double seconds);
};

NetSimSettings SoakNetwork() {
    NetSimSettings settings{.latencyMs = 1000, .jitterMs = 100, .loss = 0.25f, .duplicates = 0.25f, .seed = 42};
    if (const char* text = std::getenv("ORVEX_SOAK_NETWORK")) {
        std::string error;
        if (const auto parsed = NetSimSettings::Parse(text, error)) settings = *parsed;
    }
    return settings;
}

void Soak::RunSoak(double seconds) {
    Runner& host = MakeRunner();
    host.SimulateNetwork(SoakNetwork());
    ASSERT_TRUE(Start(host, Args(StartMode::Host)).ok);
    std::vector<Runner*> clients;
    for (int i = 0; i < 7; ++i) {
        clients.push_back(&MakeRunner());
        const StartResult joined = Start(*clients.back(), Args(StartMode::Client));
        ASSERT_TRUE(joined.ok) << joined.message << " " << NameOf(joined.reason);
    }
    std::vector<NetProbe*> probes;
    for (int i = 0; i < 10; ++i) probes.push_back(host.Spawn(ProbeTemplate()));
    std::map<PlayerRef, NetMover*> movers;
    for (const PlayerRef player : host.ActivePlayers()) movers[player] = host.Spawn(MoverTemplate(), {}, {}, player);
    Run(10, 1.0 / 30);  // Long enough for every client's clock to settle ahead of the host's.
    const Tick settled = host.CurrentTick();

    // Every half second each client calls the host, and the host calls everyone, each numbering its calls.
    std::map<PlayerRef, std::int32_t> sent;
    std::int32_t hostSent = 0;
    for (double t = 0; t < seconds; t += 0.5) {
        for (Runner* client : clients) {
            NetworkObject* object = client->FindObject(probes[0]->Id().object);
            if (!object) continue;
            object->Owner().GetComponent<NetProbe>()->RpcToHost(sent[client->LocalPlayer()]++);
        }
        probes[0]->RpcToAll(hostSent++);
        Run(0.5, 1.0 / 30);
    }

    // Calm: nothing changes any more, and every word must come to equal the host's.
    for (NetProbe* probe : probes) probe->counting = false;
    for (Runner* client : clients) RecorderOf(*client).provideInput = false;
    RecorderOf(host).provideInput = false;
    Run(20, 1.0 / 30);  // Reliable calls resent over a lossy second of latency need a while to catch up.
    for (Runner* client : clients) {
        ASSERT_TRUE(client->IsRunning());
        for (NetworkObject* object : host.Objects()) {
            const NetworkObject* copy = client->FindObject(object->Id());
            ASSERT_NE(copy, nullptr) << "player " << client->LocalPlayer().raw << " lacks object " << object->Id().raw;
            EXPECT_TRUE(std::ranges::equal(copy->Words(), object->Words()))
                << "player " << client->LocalPlayer().raw << ", object " << object->Id().raw;
        }
    }
    // No input was lost: once the clocks had settled, the host had one for every tick until the inputs stopped.
    for (Runner* client : clients) {
        std::vector<Tick> ticks = movers[client->LocalPlayer()]->inputTicks;
        std::erase_if(ticks, [&](Tick tick) { return tick < settled; });
        ASSERT_GT(ticks.size(), static_cast<std::size_t>(seconds * 29));
        EXPECT_EQ(ticks.front(), settled) << "player " << client->LocalPlayer().raw;
        for (std::size_t i = 1; i < ticks.size(); ++i) {
            ASSERT_EQ(ticks[i], ticks[i - 1] + 1) << "player " << client->LocalPlayer().raw << " lost an input";
        }
    }
    // Every reliable call arrived once, in order.
    std::map<PlayerRef, std::vector<std::int32_t>> atHost;
    for (const NetProbe::Received& call : probes[0]->received) atHost[call.source].push_back(call.sequence);
    for (Runner* client : clients) {
        const std::vector<std::int32_t>& got = atHost[client->LocalPlayer()];
        ASSERT_EQ(got.size(), static_cast<std::size_t>(sent[client->LocalPlayer()]));
        for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], static_cast<std::int32_t>(i));
        const NetProbe& copy = *client->FindObject(probes[0]->Id().object)->Owner().GetComponent<NetProbe>();
        ASSERT_EQ(copy.received.size(), static_cast<std::size_t>(hostSent));
        for (std::size_t i = 0; i < copy.received.size(); ++i)
            ASSERT_EQ(copy.received[i].sequence, static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(host.Statistics().refusedCalls, 0U);
    // A fair client sends the host nothing that it refuses, so none comes near being let go.
    EXPECT_EQ(host.Statistics().malformedMessages, 0U);
    EXPECT_EQ(host.Statistics().playersLetGo, 0U);
    // Nothing is left behind.
    for (Runner* runner : runners) (void)runner->Shutdown();
    Run(1, 1.0 / 30);
    for (Runner* runner : runners) EXPECT_TRUE(runner->Objects().empty());
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr double kShortSoak = 60;  // The sanitizers slow every frame several times over.
#else
constexpr double kShortSoak = 200;
#endif
#else
constexpr double kShortSoak = 200;
#endif

TEST_F(Soak, EightPeersAgreeThroughABadNetwork) { RunSoak(kShortSoak); }

// Run by `ctest -L test-engine-net-soak`: 2,000 seconds of the simulated clock.
TEST_F(Soak, DISABLED_EightPeersAgreeThroughABadNetworkForLong) { RunSoak(2000); }

}  // namespace
}  // namespace engine::net
