#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Preferences;
class WorkerPool;

/// Where the engine's own systems work within a frame, in this order.
enum class Stage {
    PollDevices,
    DeliverResults,  ///< Web and other background answers. Start hooks follow.
    Simulate,        ///< In each physics step, after `OnPhysicsStep`.
    AfterPhysics,    ///< Once a frame, after any steps. `OnFrame` and routines follow.
    Tweens,
    Animators,
    Sequencers,  ///< `OnLateFrame` follows.
    Layout,
    Particles,
    Sound,
    Picture,  ///< End-of-frame routines and destruction follow.
};

struct RuntimeOptions {
    /// Searched in order for each file.
    std::vector<std::filesystem::path> contentFolders;
    /// Saves and preferences.
    std::filesystem::path dataFolder;
    std::uint64_t seed = 0;
};

/// One run of the game. Only one exists at a time; when it ends, so do all objects, assets, routines and `PerRun`
/// state.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Runs one frame that stands for `seconds` of real time.
    void Step(float seconds);

    static bool Exists();
    /// True from the quit hooks on.
    static bool IsEnding();

    /// Has `system` called at that stage of every frame for the rest of the run. A system adds itself on first use,
    /// usually from the constructor of its `PerRun` state.
    static void AddSystem(Stage stage, std::function<void()> system);
    /// The real seconds spent in one stage during the last frame.
    static double SecondsSpentIn(Stage stage);

    static const RuntimeOptions& Options();
    static const std::filesystem::path& DataFolder() { return Options().dataFolder; }
    /// Results are delivered at the start of each frame, and all jobs are finished before the run ends.
    static WorkerPool& Workers();
    static Preferences& Prefs();

    /// Each calls its hook on every created component, if the state changes.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool IsPaused();
    static bool IsFocused();

    /// Asks whoever steps the frames to end the run. Safe in a signal handler.
    static void RequestQuit();
    static bool IsQuitRequested();

private:
    struct State;

    static State& Current();
    void AdvanceClocks(float seconds);
    void RunPhysicsSteps();
    void RunStage(Stage stage);

    std::unique_ptr<State> m_state;
};

}  // namespace engine
