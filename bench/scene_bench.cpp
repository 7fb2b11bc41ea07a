/*
 * Times the basic costs of the scene: updating components, copying and destroying objects,
 * resuming routines and raising an event. Most benchmarks create a Runtime, fill it with objects
 * and step it by a fixed frame time, so that the engine itself calls the hooks. RunFrames is the
 * shared loop for those with a crowd of 10,000.
 */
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

    // At 90 degrees a second and 72 frames a second, each call turns the object by 1.25 degrees.
    void OnFrame() override { Owner().Rotate(AngleAxis(m_degreesPerSecond * Time::Delta(), kUp)); }

    float m_degreesPerSecond = 90;
};
DESCRIBE_TYPE(Spinner) { FIELD(m_degreesPerSecond); }

struct Counter : Entity {
    void Add(int amount) { total += amount; }

    std::int64_t total = 0;
};

// Never finishes, so every routine is still there to be resumed in each frame.
Routine WaitForEver() {
    while (true) co_await NextFrame();
}

void RunFrames(benchmark::State& state, Runtime& runtime) {
    // The first frame after the crowd is created goes untimed. The item count assumes that the
    // caller made exactly kCrowd objects.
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
        // Each copy is a tree of five objects, the root with A, B, C and D, but counts as one
        // item. The step stays inside the timed loop, so that the frame after the destruction is
        // paid for too.
        for (int i = 0; i < kCopiesPerFrame; ++i) Destroy(Instantiate(*original));
        runtime.Step(kFrameTime);
    }
    state.SetItemsProcessed(state.iterations() * kCopiesPerFrame);
}
BENCHMARK(InstantiateAndDestroy);

/// Stands for the many components of a networked object that only look after themselves as it goes.
class Keeper : public Component {
    DECLARE_TYPE(Keeper, Component);

    // Both hooks do a little work, so that taking a Keeper down costs real calls.
    void OnDisable() override { ++m_changes; }
    void OnDestroy() override { ++m_changes; }

    int m_changes = 0;
};
DESCRIBE_TYPE(Keeper) {}

class Tag : public Component {
    DECLARE_TYPE(Tag, Component);
};
DESCRIBE_TYPE(Tag) {}

// A session's end on a guest: a few hundred networked trees, each of a dozen objects with several components, go in
// one frame. Timed is that frame alone; the frames after it, which free their memory, are not.
void DestroyHundredsAtOnce(benchmark::State& state) {
    // Each tree has 11 objects with 27 components: the rig, its head and face, and two hands of
    // four objects each. 350 trees make 3,850 objects and 9,450 components.
    constexpr int kTrees = 350;
    Runtime runtime({});
    Content::Define("templates/hand", R"({ "Spinner": {}, "Keeper": {}, "Tag": {}, "children": [
        { "name": "Finger", "Keeper": {}, "Tag": {} }, { "name": "Thumb", "Keeper": {}, "Tag": {} },
        { "name": "Palm", "Spinner": {}, "Keeper": {}, "Tag": {} } ] })");
    Content::Define("rig", R"({ "Spinner": {}, "Keeper": {}, "Tag": {}, "children": [
        { "name": "Head", "Spinner": {}, "Keeper": {}, "Tag": {}, "children": [{ "name": "Face", "Keeper": {} }] },
        { "name": "Left", "from": "@templates/hand" }, { "name": "Right", "from": "@templates/hand" } ] })");
    const Ref<Object> original = Content::Load<Object>("rig");
    std::vector<Ref<Object>> trees;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kTrees; ++i) trees.emplace_back(&Instantiate(*original));
        // Lets the new trees live through a frame before they are destroyed, outside the timing.
        runtime.Step(kFrameTime);
        state.ResumeTiming();
        for (const Ref<Object>& tree : trees) Destroy(*tree);
        runtime.Step(kFrameTime);
        state.PauseTiming();
        // The references go before the 64 frames, so that they don't hold on to the destroyed
        // trees while memory is freed.
        trees.clear();
        for (int frame = 0; frame < 64; ++frame) runtime.Step(kFrameTime);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTrees);
}
BENCHMARK(DestroyHundredsAtOnce)->Unit(benchmark::kMillisecond);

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
    // Makes a total count as used, so that the compiler can't drop the additions.
    benchmark::DoNotOptimize(counters[0].total);
    // One Raise reaches ten listeners, so the rate is per listener called, not per event.
    state.SetItemsProcessed(state.iterations() * std::ssize(counters));
}
BENCHMARK(CallListener);

}  // namespace
}  // namespace engine
