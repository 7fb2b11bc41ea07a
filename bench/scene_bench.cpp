#include <benchmark/benchmark.h>

#include "engine/content/content.h"
#include "engine/scene/component.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

constexpr int kCrowd = 10'000;
constexpr float kFrameTime = 1.0f / 72;

class Spinner : public Component {
    DECLARE_TYPE(Spinner, Component);

    void OnFrame() override { Owner().Rotate(AngleAxis(m_degreesPerSecond * Time::Delta(), kUp)); }

    float m_degreesPerSecond = 90;
};
DESCRIBE_TYPE(Spinner) { FIELD(m_degreesPerSecond); }

struct Counter : Entity {
    void Add(int amount) { total += amount; }

    std::int64_t total = 0;
};

Routine WaitForEver() {
    while (true) co_await NextFrame();
}

void RunFrames(benchmark::State& state, Runtime& runtime) {
    runtime.Step(kFrameTime);
    for (auto _ : state) runtime.Step(kFrameTime);
    state.SetItemsProcessed(state.iterations() * kCrowd);
}

void RotateObject(benchmark::State& state) {
    Runtime runtime({});
    for (int i = 0; i < kCrowd; ++i) Object::Create("Top").AddComponent<Spinner>();
    RunFrames(state, runtime);
}
BENCHMARK(RotateObject);

void InstantiateAndDestroy(benchmark::State& state) {
    constexpr int kCopiesPerFrame = 100;
    Runtime runtime({});
    Content::Define(
        "five",
        R"({ "children": [{ "name": "A", "children": [{ "name": "B" }] }, { "name": "C" }, { "name": "D" }] })");
    const Ref<Object> original = Content::Load<Object>("five");
    for (auto _ : state) {
        for (int i = 0; i < kCopiesPerFrame; ++i) Destroy(Instantiate(*original));
        runtime.Step(kFrameTime);
    }
    state.SetItemsProcessed(state.iterations() * kCopiesPerFrame);
}
BENCHMARK(InstantiateAndDestroy);

void ResumeRoutine(benchmark::State& state) {
    Runtime runtime({});
    for (int i = 0; i < kCrowd; ++i) Object::Create("Host").AddComponent<Component>().StartRoutine(WaitForEver());
    RunFrames(state, runtime);
}
BENCHMARK(ResumeRoutine);

void CallListener(benchmark::State& state) {
    Event<int> event;
    std::array<Counter, 10> counters;
    for (Counter& counter : counters) event.Subscribe(&counter, &Counter::Add);
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(counters[0].total);
    state.SetItemsProcessed(state.iterations() * std::ssize(counters));
}
BENCHMARK(CallListener);

}  // namespace
}  // namespace engine
