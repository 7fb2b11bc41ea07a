#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/fruit/fruit_config.h"
#include "multiplayer/fruit/fruit_session.h"

// A host and two clients in one process, on loopback, by one simulated clock, while 30 shared fruit fly.

namespace orvex {

using namespace engine::net;

namespace {

constexpr int kFruit = 30;
constexpr float kGravity = 9.81f;

/// The fruit tests' session, outside a test.
class FruitFlight : public FruitSessionTest {
public:
    using FruitSessionTest::Host;
    using FruitSessionTest::runners;

    FruitFlight() {
        StartFruitSession(2);
        // As a session does: the host's ticks step the physics.
        engine::Physics::SetAutoSimulation(false);
        Host().SetSimulatePhysics(true);
        const auto config = engine::Content::Load<FruitConfig>("fruit/apple");
        for (int i = 0; i < kFruit; ++i) {
            // Six rows of five, a metre apart, so that they never meet in the air.
            const Vec3 at(static_cast<float>(i % 5) - 2.0f, 1.0f, 3.0f + static_cast<float>(i / 5));
            const Ref<SyncedFruit> fruit = manager->SpawnSyncedFruit(config, Fruit::SliceDirection::None, at);
            if (!fruit) throw std::runtime_error("no fruit");
            fruit->SetPhysicsMode(Fruit::PhysicsMode::RigidbodyPhysics, true, 0);
            fruit->NetworkFruit()->SetGravity(Vec3(0, -kGravity, 0) * fruit->Rigidbody()->Mass());
            fruit->Launch();
            fruit->Rigidbody()->SetVelocity({0, LaunchSpeed(i), 0});
            flying.push_back(fruit);
        }
        Run(1);
    }

    /// Metres a second upward: each fruit its own, so that they land at different ticks.
    static float LaunchSpeed(int i) { return 4.0f + 0.25f * static_cast<float>(i % 12); }

    /// Launches again every fruit that has fallen back to the height it started from; how many are in the air.
    int KeepFlying() {
        int inTheAir = 0;
        for (std::size_t i = 0; i < flying.size(); ++i) {
            const Ref<SyncedFruit>& fruit = flying[i];
            if (!fruit || !fruit->NetworkFruit() || !fruit->NetworkFruit()->IsSpawned()) continue;
            ++inTheAir;
            const Ref<engine::Rigidbody>& body = fruit->Rigidbody();
            if (body->Position().y < 1.0f && body->Velocity().y < 0)
                body->SetVelocity({0, LaunchSpeed(static_cast<int>(i)), 0});
        }
        return inTheAir;
    }

    /// One tick's worth of the clock, then every client's frame: the host's tick is the caller's.
    void AdvanceOneTick() {
        ++m_ticks;
        const auto now = static_cast<std::uint64_t>(std::llround(static_cast<double>(m_ticks) * 1000.0 / 30.0));
        clock.Advance(now - m_milliseconds);
        m_milliseconds = now;
        lobby->Service();
        for (std::size_t i = 1; i < runners.size(); ++i) runners[i]->Update();
    }

    std::vector<Ref<SyncedFruit>> flying;

private:
    void TestBody() override {}

    std::uint64_t m_ticks = 0;
    std::uint64_t m_milliseconds = 0;
};

/// Counts the host's state words that differ from the tick before, object by object.
struct ChangedWords {
    std::map<std::uint32_t, std::vector<Word>> last;
    std::int64_t count = 0;

    void Look(const Runner& host) {
        for (const NetworkObject* object : host.Objects()) {
            const std::span<const Word> words = object->Words();
            std::vector<Word>& before = last[object->Id().raw];
            if (before.size() == words.size()) {
                for (std::size_t i = 0; i < words.size(); ++i) count += words[i] != before[i] ? 1 : 0;
            }
            before.assign(words.begin(), words.end());
        }
    }
};

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

/// The host's cost of one tick of a session with 30 fruit in flight, what every peer sends and receives, and how many
/// of the host's state words change a second.
void NetFruitInFlight(benchmark::State& state) {
    FruitFlight session;
    Runner& host = session.Host();
    std::vector<NetStatistics> before;
    for (Runner* runner : session.runners) before.push_back(runner->Statistics());
    const Tick firstTick = host.CurrentTick();
    std::vector<double> microseconds;
    int fewest = kFruit;
    ChangedWords changed;
    for (auto _ : state) {
        changed.Look(host);
        fewest = std::min(fewest, session.KeepFlying());
        session.AdvanceOneTick();
        const auto start = std::chrono::steady_clock::now();
        host.Update();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        microseconds.push_back(took.count() * 1e6);
    }
    if (fewest < kFruit) state.SkipWithError(("only " + std::to_string(fewest) + " fruit flew").c_str());

    const double seconds = static_cast<double>(host.CurrentTick() - firstTick) / host.TickRate();
    for (std::size_t i = 0; i < session.runners.size(); ++i) {
        const NetStatistics& now = session.runners[i]->Statistics();
        const std::string peer = i == 0 ? "host" : "client" + std::to_string(i);
        state.counters[peer + "_up_Bps"] = static_cast<double>(now.bytesSent - before[i].bytesSent) / seconds;
        state.counters[peer + "_down_Bps"] = static_cast<double>(now.bytesReceived - before[i].bytesReceived) / seconds;
    }
    state.counters["tick_median_us"] = Percentile(microseconds, 0.5);
    state.counters["tick_p99_us"] = Percentile(microseconds, 0.99);
    state.counters["fruit"] = fewest;
    state.counters["changed_words_per_s"] = static_cast<double>(changed.count) / seconds;
    state.counters["ticks_per_iteration"] =
        static_cast<double>(host.CurrentTick() - firstTick) / static_cast<double>(microseconds.size());
}
BENCHMARK(NetFruitInFlight)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(900);

}  // namespace
}  // namespace orvex
