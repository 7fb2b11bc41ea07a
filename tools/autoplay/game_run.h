#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "autoplay/peers.h"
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
    /// Those that play along. With others, frames keep to the clock on the wall, as the network does.
    Peers peers;
    /// "ADDRESS:PORT" of the lobby, empty for the game's own choice.
    std::string lobby;
    /// How the network of a session that this game hosts misbehaves, empty for not at all.
    std::string netSim;
    /// A friend's private room, which the game is started to join as the invite panel tells: CODE or CODE@REGION.
    std::string invite;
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
    const Peers& Peer() const { return m_options.peers; }
    /// The next `Start` joins the private room that a friend's invite names, as `orvex --invite CODE` does.
    void SetInvite(std::string code) { m_options.invite = std::move(code); }

    /// Steps until peer `from` tells what it has under `name`, and gives it; fails if that peer ends first or it
    /// takes more than `seconds` of the wall's clock.
    std::string Hear(int from, std::string_view name, float seconds = 120);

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

    /// Takes the next error whose line holds `text` for part of the play rather than a fault: the game logs some
    /// things at error level that a play brings about on purpose, such as a session that its host ends.
    static void ExpectError(std::string text);
    /// Whether the line is one that the play expects, which it then no longer does.
    static bool TakeExpectedError(std::string_view line);

    /// What the play reports, to which it may add figures of its own.
    Report& PlayReport() const { return m_report; }

    /// The title is up and waits for a button.
    void ReachedTitle() { m_report.NoteTitle(); }

    /// The last game that was played to its end.
    const GameEventGameOver& LastResult() const { return m_lastResult; }

private:
    void StepOnce();
    void KeepToTheClock();
    void CountTraffic(double seconds);
    void OnGameOver(const GameEventGameOver& event);

    RunOptions m_options;
    Report& m_report;
    std::unique_ptr<Runtime> m_runtime;
    std::unique_ptr<Display> m_display;
    ScriptedHeadset* m_device = nullptr;
    GameEventGameOver m_lastResult;
    int m_screenshotCount = 0;
    bool m_measuresEveryFrame = false;
    std::chrono::steady_clock::time_point m_nextFrame;
    std::chrono::steady_clock::time_point m_lastFrame;
    // What the session's runner had sent and received at the last frame.
    const void* m_countedRunner = nullptr;
    std::uint64_t m_countedSent = 0;
    std::uint64_t m_countedReceived = 0;
};

}  // namespace orvex::autoplay
