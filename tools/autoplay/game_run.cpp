#include "autoplay/game_run.h"

#include <algorithm>
#include <chrono>

#include <time.h>

#include "engine/content/content_folders.h"
#include "engine/content/project.h"
#include "engine/content/scene_loading.h"
#include "engine/input/headset.h"
#include "engine/render/window/display.h"
#include "engine/system/files.h"
#include "engine/system/worker_pool.h"
#include "game/manager/game_manager.h"
#include "support/allocation_counter.h"

namespace orvex::autoplay {
namespace {

constexpr int kFramesBetweenDrawings = 72;

/// The processor time of the calling thread, which goes on only while it runs: unlike the clock on the wall, it does
/// not count the time that other programs on a busy machine take from it.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

}  // namespace

GameRun::GameRun(RunOptions options, Report& report) : m_options(std::move(options)), m_report(report) {}

GameRun::~GameRun() { Quit(); }

void GameRun::PrepareSave(std::string_view key, std::string_view json) const {
    const std::filesystem::path file = m_options.dataFolder / fmt::format("{}.json", key);
    Require(!CreateFolder(m_options.dataFolder) && !WriteFile(file, json), "a save file can be written");
}

void GameRun::Start() {
    Quit();
    m_runtime =
        std::make_unique<Runtime>(RuntimeOptions{DefaultContentFolders(), m_options.dataFolder, m_options.seed});
    if (!m_options.screenshots.empty()) {
        m_display = Display::Open({.size = {1280, 720}, .offScreen = true});
        Require(m_display && !CreateFolder(m_options.screenshots), "pictures can be drawn and saved");
    }
    m_device = &Headset::Get().Use<ScriptedHeadset>();
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &GameRun::OnGameOver);
    Require(LoadScene(ProjectSettings::Get().firstScene), "the first scene loads");
}

void GameRun::Quit() {
    m_display.reset();
    m_runtime.reset();
}

void GameRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepOnce();
}

void GameRun::StepOnce() {
    // Background work then always ends in the same frame, so that a seed repeats exactly.
    Runtime::Workers().WaitUntilIdle();
    const Ref<GameManager> game = GameManager::CurrentGame;
    const bool isPlay = m_measuresEveryFrame || (game && game->IsRunning() && !game->IsPaused());

    const AllocationCounter counter;
    const auto start = std::chrono::steady_clock::now();
    const double startRunning = ThreadSeconds();
    m_runtime->Step(kFrameTime);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double running = ThreadSeconds() - startRunning;
    const auto allocations = static_cast<double>(counter.Count());

    ++m_report.frames;
    m_report.HashFrame();
    const bool draws = m_display && m_report.frames % kFramesBetweenDrawings == 0;
    if (draws) m_display->Capture();
    if (!isPlay) return;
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
    for (int frames = RoundToInt(seconds / kFrameTime); !done(); StepOnce())
        if (frames-- == 0) return false;
    return true;
}

void GameRun::WaitUntil(std::string_view what, const std::function<bool()>& done, float seconds) {
    Require(TryWaitUntil(done, seconds), fmt::format("{} within {} s", what, seconds));
}

void GameRun::Screenshot(std::string_view stage) {
    if (!m_display) return;
    const std::filesystem::path file = m_options.screenshots / fmt::format("{:02}-{}.png", ++m_screenshotCount, stage);
    Require(WritePng(m_display->Capture(), file), "a picture can be saved");
}

void GameRun::OnGameOver(const GameEventGameOver& event) {
    if (event.m_abortedGame) return;
    m_lastResult = event;
    m_report.score = event.m_score;
    m_report.grade = event.m_grade;
    m_report.reason = EnumName(event.m_gameOverReason);
    m_report.fruitSpawned = event.m_fruitsSpawned;
    m_report.fruitSliced = event.m_fruitSliced;
}

}  // namespace orvex::autoplay
