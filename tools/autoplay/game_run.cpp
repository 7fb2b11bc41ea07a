/*
 * Runs the game in this process for a scripted play, one fixed frame at a time, and writes what it
 * measures into the caller's report. Start builds the runtime, applies the options and loads the
 * first scene; from then on the stepping and waiting calls advance through StepOnce, which paces
 * the frame when others play along, times it and files the figures. A failed expectation throws
 * PlayFailure through Require. The list of expected errors is shared by all runs and has its own
 * lock.
 */
#include "autoplay/game_run.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "app/command_line.h"
#include "engine/content/content_folders.h"
#include "engine/content/project.h"
#include "engine/content/scene_loading.h"
#include "engine/input/headset.h"
#include "engine/net/net_sim.h"
#include "engine/net/network_config.h"
#include "engine/net/runner.h"
#include "engine/render/window/display.h"
#include "engine/system/files.h"
#include "engine/system/system_info.h"
#include "engine/system/worker_pool.h"
#include "game/manager/game_manager.h"
#include "multiplayer/players/refusal_log.h"
#include "multiplayer/session/server_manager.h"
#include "platform/online/local_online_services.h"
#include "platform/provider_base.h"
#include "platform/session.h"
#include "support/allocation_counter.h"

namespace orvex::autoplay {
namespace {

constexpr int kFramesBetweenDrawings = 72;
/// A frame later than this starts the count again instead of being caught up.
constexpr auto kMostLateness = std::chrono::milliseconds(100);

/// Errors may be logged on any thread.
std::mutex s_expectedErrorsMutex;
// One entry answers for one logged line, so an error that is expected twice must be entered twice.
std::vector<std::string> s_expectedErrors;

}  // namespace

void GameRun::ExpectError(std::string text) {
    const std::scoped_lock lock(s_expectedErrorsMutex);
    s_expectedErrors.push_back(std::move(text));
}

bool GameRun::TakeExpectedError(std::string_view line) {
    const std::scoped_lock lock(s_expectedErrorsMutex);
    // The text may stand anywhere in the line, and the oldest match is taken. An empty text would
    // match whatever line comes first.
    const auto expected = std::ranges::find_if(
        s_expectedErrors, [&](const std::string& text) { return line.find(text) != std::string_view::npos; });
    if (expected == s_expectedErrors.end()) return false;
    s_expectedErrors.erase(expected);
    return true;
}

GameRun::GameRun(RunOptions options, Report& report) : m_options(std::move(options)), m_report(report) {}

GameRun::~GameRun() { Quit(); }

void GameRun::PrepareSave(std::string_view key, std::string_view json) const {
    const std::filesystem::path file = m_options.dataFolder / fmt::format("{}.json", key);
    Require(!CreateFolder(m_options.dataFolder) && !WriteFile(file, json), "a save file can be written");
}

void GameRun::Start() {
    // Assigning over a running runtime would build the new one while the old one still exists, so
    // the old one goes first.
    Quit();
    m_runtime =
        std::make_unique<Runtime>(RuntimeOptions{DefaultContentFolders(), m_options.dataFolder, m_options.seed});
    if (!m_options.screenshots.empty()) {
        m_display = Display::Open({.size = {1280, 720}, .offScreen = true});
        Require(m_display && !CreateFolder(m_options.screenshots), "pictures can be drawn and saved");
    }
    if (!m_options.lobby.empty())
        Require(engine::net::AppSettings::Global().SetLobbyAddress(m_options.lobby), "the lobby's address is good");
    if (!m_options.netSim.empty()) {
        std::string error;
        engine::net::NetSimSettings::ForHosts() = engine::net::NetSimSettings::Parse(m_options.netSim, error);
        Require(engine::net::NetSimSettings::ForHosts().has_value(), "the network's faults are understood");
    }
    // The intent is set before the first scene loads, so it is in place when that scene's code
    // starts.
    if (!m_options.invite.empty()) {
        // As `orvex --invite CODE` hands it over: the invite that a platform starts the game from.
        std::optional<Platform::InviteData> invite = ParseInvite(m_options.invite);
        Require(invite.has_value(), "the invite names a room");
        invite->m_version = Platform::Session::NetworkVersion();
        const std::string payload = invite->ToJsonString();
        *Platform::LocalOnlineServices::LaunchIntent =
            Platform::JoinIntent{std::string(Platform::ProviderBase::DeepLinkSocialHub), payload, payload};
    }
    m_device = &Headset::Get().Use<ScriptedHeadset>();
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &GameRun::OnGameOver);
    Require(LoadScene(ProjectSettings::Get().firstScene), "the first scene loads");
}

void GameRun::Quit() {
    // The display goes before the runtime, the reverse of the order in which Start makes them.
    // Both may be empty, so Quit can be called at any time.
    m_display.reset();
    m_runtime.reset();
}

void GameRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepOnce();
}

void GameRun::KeepToTheClock() {
    const auto now = std::chrono::steady_clock::now();
    // The schedule moves on by a fixed 1/72 s, so small delays are made up: 30 ms late, with
    // frames that take 5 ms, four frames without sleep regain it at about 8.9 ms each. Beyond 100
    // ms it restarts at now, as it normally does on the first call, when m_nextFrame still has its
    // default.
    m_nextFrame +=
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrameTime));
    if (m_nextFrame > now) {
        std::this_thread::sleep_until(m_nextFrame);
    } else if (now - m_nextFrame > kMostLateness) {
        m_nextFrame = now;
    }
}

void GameRun::CountTraffic(double seconds) {
    const ServerManager* const session = ServerManager::Instance.Get();
    const engine::net::Runner* const runner = session ? session->Runner() : nullptr;
    if (!runner || !runner->IsRunning()) {
        m_countedRunner = nullptr;
        return;
    }
    const engine::net::NetStatistics& statistics = runner->Statistics();
    // A new runner may get the old one's address, so totals that have fallen also mark a new
    // session. The remembered pointer is compared and never dereferenced, as its runner may be
    // gone.
    if (runner != m_countedRunner || statistics.bytesSent < m_countedSent ||
        statistics.bytesReceived < m_countedReceived) {
        // A new session: its first frame starts the count.
        m_countedRunner = runner;
        m_countedSent = statistics.bytesSent;
        m_countedReceived = statistics.bytesReceived;
        return;
    }
    // Running totals become differences: with 1000 counted before and 1500 now, 500 is added and
    // 1500 is the next baseline.
    m_report.bytesSent += statistics.bytesSent - std::exchange(m_countedSent, statistics.bytesSent);
    m_report.bytesReceived += statistics.bytesReceived - std::exchange(m_countedReceived, statistics.bytesReceived);
    m_report.onlineSeconds += seconds;
}

void GameRun::StepOnce() {
    // Background work then always ends in the same frame, so that a seed repeats exactly.
    Runtime::Workers().WaitUntilIdle();
    // Others play along in real time: a session's ticks, time-outs and lobby follow the wall's clock.
    if (Peer().Count() > 1) KeepToTheClock();
    const auto frameStart = std::chrono::steady_clock::now();
    const std::chrono::duration<double> sinceLastFrame = frameStart - m_lastFrame;
    m_lastFrame = frameStart;
    const Ref<GameManager> game = GameManager::CurrentGame;
    // Decided before the step, so the frame in which a game ends still counts as play.
    const bool isPlay = m_measuresEveryFrame || (game && game->IsRunning() && !game->IsPaused());

    const AllocationCounter counter;
    const auto start = std::chrono::steady_clock::now();
    const double startRunning = ThreadProcessorSeconds();
    m_runtime->Step(kFrameTime);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double running = ThreadProcessorSeconds() - startRunning;
    // Read before the report's vectors grow, so that their allocations are not charged to the
    // game.
    const auto allocations = static_cast<double>(counter.Count());

    ++m_report.frames;
    m_report.HashFrame();
    // The log goes with the run that kept it, so its counts are taken while they are there.
    if (auto refusals = RefusalLog::Shared().Totals(); !refusals.empty()) m_report.refusals = std::move(refusals);
    // The first frame has no predecessor to measure from, so it adds no time.
    CountTraffic(m_report.frames > 1 ? sinceLastFrame.count() : 0);
    m_report.everyFrameProcessorMs.push_back(1000 * running);
    const bool draws = m_display && m_report.frames % kFramesBetweenDrawings == 0;
    if (draws) {
        // Capture runs after the step's timings are taken, so it does not lengthen the measured
        // frame.
        m_display->Capture();
        m_report.drawListProcessorMs.push_back(1000 * m_display->GetGraphics().PreparingSeconds());
    }
    if (!isPlay) return;
    // Picture and sound are taken out of the frame: 9 ms with 2 ms of picture and 1 ms of sound is
    // reported as 6 ms.
    const double output = Runtime::SecondsSpentIn(Stage::Picture) + Runtime::SecondsSpentIn(Stage::Sound);
    m_report.frameMs.push_back(1000 * (spent.count() - output));
    // The picture and the sound are measured on the wall's clock; a frame spends at least the rest of its run.
    m_report.frameProcessorMs.push_back(1000 * std::max(running - output, 0.0));
    m_report.allocations.push_back(allocations);
    if (!draws) return;
    m_report.drawCalls.push_back(m_display->GetGraphics().Stats().drawCalls);
    m_report.triangles.push_back(m_display->GetGraphics().Stats().triangles);
}

bool GameRun::TryWaitUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before the first step and after the last: 1 s allows 72 steps and 73
    // tests, 0 s a single test. Negative seconds would start the countdown below the zero that
    // ends it.
    for (int frames = RoundToInt(seconds / kFrameTime); !done(); StepOnce())
        if (frames-- == 0) return false;
    return true;
}

void GameRun::WaitUntil(std::string_view what, const std::function<bool()>& done, float seconds) {
    Require(TryWaitUntil(done, seconds), fmt::format("{} within {} s", what, seconds));
}

std::string GameRun::Hear(int from, std::string_view name, float seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        // Looked up before the check for the peer's end, so that a peer may tell its last and
        // quit.
        if (std::optional<std::string> heard = Peer().Heard(from, name)) return *heard;
        Require(!Peer().HasEnded(from), fmt::format("peer {} tells its {} before its play ends", from, name));
        Require(std::chrono::steady_clock::now() < deadline,
                fmt::format("peer {} tells its {} within {} s", from, name, seconds));
        // Without a runtime there is no game to step, so the wait sleeps for a frame's length
        // instead.
        if (m_runtime) {
            StepOnce();
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameTime));
        }
    }
}

void GameRun::Screenshot(std::string_view stage) {
    if (!m_display) return;
    const std::filesystem::path file = m_options.screenshots / fmt::format("{:02}-{}.png", ++m_screenshotCount, stage);
    Require(WritePng(m_display->Capture(), file), "a picture can be saved");
}

void GameRun::OnGameOver(const GameEventGameOver& event) {
    // An aborted game leaves the figures of the last finished one in place.
    if (event.m_abortedGame) return;
    m_lastResult = event;
    m_report.score = event.m_score;
    m_report.grade = event.m_grade;
    m_report.reason = EnumName(event.m_gameOverReason);
    m_report.fruitSpawned = event.m_fruitsSpawned;
    m_report.fruitSliced = event.m_fruitSliced;
}

}  // namespace orvex::autoplay
