/*
 * Owns what lasts for one run and drives it frame by frame. `Step` advances the clocks, then
 * alternates engine stages with the world's hooks and routines: results and start hooks, the
 * physics steps that the time owed allows, frame hooks, late hooks, the picture and the end of the
 * frame. The static functions reach the running instance through `current` and throw without one,
 * apart from `Exists`, `IsEnding` and the two for quitting.
 */
#include "engine/scene/runtime.h"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <stdexcept>

#include "engine/content/internal/library.h"
#include "engine/math/random.h"
#include "engine/scene/internal/world.h"
#include "engine/system/preferences.h"
#include "engine/system/worker_pool.h"
#include "engine/system/write_failures.h"

namespace engine {
namespace {

constexpr std::size_t kStageCount = static_cast<std::size_t>(Stage::Picture) + 1;
/// After a long stall the simulation drops time rather than fall further behind.
constexpr int kMaxPhysicsStepsPerFrame = 32;
/// The share of a step by which the time owed may miss a whole number of steps and still count as one.
constexpr double kPhysicsStepTolerance = 1e-4;

Runtime* current = nullptr;
std::atomic<bool> isQuitRequested = false;

struct PerRunReset {
    void* state;
    void (*reset)(void*);
};

/// Never destroyed, so that state made outside any run is not lost sight of at exit.
std::vector<PerRunReset>& PerRunResets() {
    static auto* const resets = new std::vector<PerRunReset>;
    return *resets;
}

void ResetPerRunState() {
    for (auto& resets = PerRunResets(); !resets.empty();) {
        // An entry is taken off before its reset runs, because destroying one state may create
        // another, which registers itself and is then reset by this same loop.
        const PerRunReset last = resets.back();
        resets.pop_back();
        last.reset(last.state);
    }
}

}  // namespace

void detail::ResetAtEndOfRun(void* state, void (*reset)(void*)) { PerRunResets().push_back({state, reset}); }

// Members are destroyed in reverse, so the library goes before the world and the workers.
// `options` must stay ahead of `preferences` and `library`, which are initialised from it.
struct Runtime::State {
    explicit State(RuntimeOptions given)
        : options(std::move(given)),
          preferences(options.dataFolder.empty() ? std::filesystem::path() : options.dataFolder / "preferences.json") {}

    RuntimeOptions options;
    Preferences preferences;
    WorkerPool workers;
    World world;
    Library library{options.contentFolders};
    std::array<std::deque<std::function<void()>>, kStageCount> systems;
    std::array<double, kStageCount> secondsSpent{};
    double physicsTimeOwed = 0;
    bool isPaused = false;
    bool isFocused = true;
    bool isEnding = false;
};

Runtime::Runtime(RuntimeOptions options) {
    if (current) throw std::logic_error("there is a Runtime already");
    Time::s_clocks = {};
    isQuitRequested = false;
    ForgetWriteFailures();
    SeedRandom(options.seed);
    m_state = std::make_unique<State>(std::move(options));
    current = this;
}

// Quit hooks, unload hooks and destructors may create objects or queue jobs again, so the world is
// cleared and the workers are awaited more than once.
Runtime::~Runtime() {
    World& world = m_state->world;
    m_state->isEnding = true;
    world.Notify(nullptr, detail::Reach::Everywhere, "OnApplicationQuit", &Component::OnApplicationQuit);
    world.Clear();
    m_state->library.CallUnloadHooks();
    world.Clear();
    m_state->workers.WaitUntilIdle();
    m_state->library.Clear();
    // Runs while `Exists` still holds, so that destructors of this state can use the static
    // functions. The call at the end catches state first used while `State` was being destroyed.
    ResetPerRunState();
    world.Clear();
    m_state->workers.WaitUntilIdle();
    m_state.reset();
    current = nullptr;
    ResetPerRunState();
}

void Runtime::Step(float seconds) {
    World& world = m_state->world;
    AdvanceClocks(seconds);
    m_state->secondsSpent = {};
    RunStage(Stage::PollDevices);
    m_state->workers.DeliverResults();
    RunStage(Stage::DeliverResults);
    world.RunStarts();
    RunPhysicsSteps();
    RunStage(Stage::AfterPhysics);
    world.RunFrameHooks();
    world.Routines().ResumeDue();
    for (const Stage stage : {Stage::Tweens, Stage::Animators, Stage::Sequencers}) RunStage(stage);
    world.RunLateHooks();
    for (const Stage stage : {Stage::Layout, Stage::Particles, Stage::Sound, Stage::Picture}) RunStage(stage);
    world.Routines().ResumeWaitingFor(detail::WaitKind::EndOfFrame);
    world.EndFrame();
}

void Runtime::AdvanceClocks(float seconds) {
    detail::Clocks& clocks = Time::s_clocks;
    ++clocks.frame;
    clocks.unscaledDelta = seconds;
    clocks.delta = seconds * clocks.scale;
    clocks.unscaledNow += clocks.unscaledDelta;
    clocks.now += clocks.delta;
}

// Time that does not fill a step is carried over. With steps of 0.02 and 0.05 owed, two steps run
// and 0.01 waits for the next frame.
void Runtime::RunPhysicsSteps() {
    double& owed = m_state->physicsTimeOwed;
    owed += Time::Delta();
    for (int steps = 0; steps < kMaxPhysicsStepsPerFrame && Time::PhysicsStep() > 0; ++steps) {
        const double step = Time::PhysicsStep();
        if (owed < step * (1 - kPhysicsStepTolerance)) return;
        // With steps of 0.02, an owed 0.019999 counts as a whole step and leaves 0, not a negative
        // rest, so rounding errors do not make a frame skip its step.
        owed = owed < step * (1 + kPhysicsStepTolerance) ? 0 : owed - step;

        m_state->world.RunStarts();
        Time::s_clocks.inPhysicsStep = true;
        m_state->world.RunPhysicsHooks();
        RunStage(Stage::Simulate);
        m_state->world.Routines().ResumeWaitingFor(detail::WaitKind::PhysicsStep);
        Time::s_clocks.inPhysicsStep = false;
    }
    // Reached after the last permitted step or when the step length is not positive. A frame of 1
    // second with steps of 0.02 simulates 0.64 and drops 0.36.
    owed = 0;
}

void Runtime::RunStage(Stage stage) {
    const auto& systems = m_state->systems[static_cast<std::size_t>(stage)];
    if (systems.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    // A system may add another to its own stage while it runs. The index and the fresh `size()`
    // pick that up in the same pass, and a deque's `push_back` does not move the function being
    // executed.
    for (std::size_t i = 0; i < systems.size(); ++i) Guarded(nullptr, "an engine system", systems[i]);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Added up because `Simulate` can run several times in a frame; `Step` zeroes the sums.
    m_state->secondsSpent[static_cast<std::size_t>(stage)] += spent.count();
}

Runtime::State& Runtime::Current() {
    if (!Exists()) throw std::logic_error("there is no Runtime");
    return *current->m_state;
}

// `m_state` is tested too: `reset` nulls it before deleting the `State`, while `current` is still
// set.
bool Runtime::Exists() { return current && current->m_state; }

bool Runtime::IsEnding() { return Exists() && Current().isEnding; }

void Runtime::AddSystem(Stage stage, std::function<void()> system) {
    Current().systems[static_cast<std::size_t>(stage)].push_back(std::move(system));
}

double Runtime::SecondsSpentIn(Stage stage) { return Current().secondsSpent[static_cast<std::size_t>(stage)]; }

const RuntimeOptions& Runtime::Options() { return Current().options; }

WorkerPool& Runtime::Workers() { return Current().workers; }

Preferences& Runtime::Prefs() { return Current().preferences; }

void Runtime::SetPaused(bool paused) {
    // The new value is stored before the hooks run, so a hook that asks `IsPaused` sees it, and
    // one that sets the same value again does not recurse.
    if (std::exchange(Current().isPaused, paused) == paused) return;
    World::Get().Notify(nullptr, detail::Reach::Everywhere, "OnApplicationPause", &Component::OnApplicationPause,
                        paused);
}

void Runtime::SetFocused(bool focused) {
    if (std::exchange(Current().isFocused, focused) == focused) return;
    World::Get().Notify(nullptr, detail::Reach::Everywhere, "OnApplicationFocus", &Component::OnApplicationFocus,
                        focused);
}

bool Runtime::IsPaused() { return Current().isPaused; }

bool Runtime::IsFocused() { return Current().isFocused; }

void Runtime::RequestQuit() { isQuitRequested = true; }

bool Runtime::IsQuitRequested() { return isQuitRequested; }

}  // namespace engine
