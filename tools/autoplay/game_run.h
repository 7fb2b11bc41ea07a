#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "autoplay/report.h"
#include "core/events/flow_events.h"
#include "engine/input/scripted_headset.h"
#include "engine/math/scalar.h"
#include "engine/scene/runtime.h"

namespace engine {
class Display;
}

namespace orvex::autoplay {

struct RunOptions {
    std::uint64_t seed = 1;
    std::filesystem::path dataFolder;
    /// Empty to draw nothing.
    std::filesystem::path screenshots;
    /// Of game time, for the plays that have no end of their own.
    float minutes = 1;
};

/// Ends a play that did not go as it should.
class PlayFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline void Require(bool condition, std::string_view what) {
    if (!condition) throw PlayFailure(fmt::format("expected that {}", what));
}

/// The real game, run from its first scene at a fixed 72 Hz and as fast as it goes. A script may read the world and
/// listen to its events, but it acts only through `Device()`.
class GameRun : public Entity {
public:
    static constexpr float kFrameTime = 1.0f / 72;

    GameRun(RunOptions options, Report& report);
    ~GameRun() override;

    /// Puts a save file in place before `Start`: `PrepareSave("Tutorial", R"({ ... })")`.
    void PrepareSave(std::string_view key, std::string_view json) const;
    /// Starts the program; if it is running, quits it first. The saves stay.
    void Start();
    void Quit();

    ScriptedHeadset& Device() const { return *m_device; }
    const RunOptions& Options() const { return m_options; }

    void Step(int frames = 1);
    /// Real seconds, whatever the time scale.
    void Wait(float seconds) { Step(RoundToInt(seconds / kFrameTime)); }
    /// Steps until `done`, and tells whether that came within `seconds`.
    bool TryWaitUntil(const std::function<bool()>& done, float seconds);
    /// The same, but fails the play: `WaitUntil("the game starts", ...)`.
    void WaitUntil(std::string_view what, const std::function<bool()>& done, float seconds = 15);

    /// Saves the player's view as the next numbered picture, if the run draws.
    void Screenshot(std::string_view stage);
    /// Frames count as play while a game runs; with this, always.
    void MeasureEveryFrame(bool every) { m_measuresEveryFrame = every; }

    /// The title is up and waits for a button.
    void ReachedTitle() { m_report.NoteTitle(); }

    /// The last game that was played to its end.
    const GameEventGameOver& LastResult() const { return m_lastResult; }

private:
    void StepOnce();
    void OnGameOver(const GameEventGameOver& event);

    RunOptions m_options;
    Report& m_report;
    std::unique_ptr<Runtime> m_runtime;
    std::unique_ptr<Display> m_display;
    ScriptedHeadset* m_device = nullptr;
    GameEventGameOver m_lastResult;
    int m_screenshotCount = 0;
    bool m_measuresEveryFrame = false;
};

}  // namespace orvex::autoplay
