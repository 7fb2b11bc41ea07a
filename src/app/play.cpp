#include "app/play.h"

#include <csignal>

#include "app/command_line.h"
#include "app/desktop/desktop_headset.h"
#include "app/desktop/key_help.h"
#include "app/frame_pacer.h"
#include "core/logging/logging.h"
#include "core/prelude.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_folders.h"
#include "engine/content/project.h"
#include "engine/content/scene_loading.h"
#include "engine/input/headset.h"
#include "engine/render/render_settings.h"
#include "engine/render/window/display.h"
#include "engine/scene/runtime.h"
#include "engine/system/log.h"

namespace orvex {
namespace {

/// Long enough for layouts and fades to settle.
constexpr int kFramesBeforeScreenshot = 72;

bool ChooseQuality(const std::string& name) {
    RenderSettings& settings = RenderSettings::Get();
    const auto& levels = settings.QualityLevels();
    const auto level = std::ranges::find(levels, name, &QualityLevel::name);
    if (level == levels.end()) {
        LogError("There is no quality level \"{}\"", name);
        return false;
    }
    settings.SetQualityIndex(static_cast<int>(level - levels.begin()));
    return true;
}

/// Multisampling is more than a processor can afford in real time.
void LowerQualityForSoftware() {
    RenderSettings& settings = RenderSettings::Get();
    while (settings.QualityIndex() > 0 && settings.Quality().samples > 1) {
        settings.SetQualityIndex(settings.QualityIndex() - 1);
    }
}

void RunInRealTime(Runtime& runtime, std::optional<int> frames) {
    FramePacer pacer;
    for (int64_t frame = 0; !Runtime::IsQuitRequested() && (!frames || frame < *frames); ++frame) {
        const float frameTime = pacer.NextFrame();
        if (Window* window = Window::Current()) {
            window->PollEvents();
            if (window->CloseRequested()) return;
        }
        runtime.Step(frameTime);
    }
}

bool TakeScreenshot(Runtime& runtime, Display& display, const CommandLine& options) {
    const int frames = options.frames.value_or(kFramesBeforeScreenshot);
    for (int frame = 0; frame < frames && !Runtime::IsQuitRequested(); ++frame) runtime.Step(FramePacer::kFrameTime);
    if (!WritePng(display.Capture(), options.screenshot)) {
        LogError("Cannot write {}", options.screenshot.string());
        return false;
    }
    const RenderStats stats = display.GetGraphics().Stats();
    LogInfo("Wrote {}: {} draw calls, {} triangles", options.screenshot.string(), stats.drawCalls, stats.triangles);
    return true;
}

}  // namespace

int Play(const CommandLine& options) {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { Runtime::RequestQuit(); });
    const bool offScreen = !options.screenshot.empty();
    const auto seed =
        static_cast<uint64_t>(offScreen ? 1 : std::chrono::system_clock::now().time_since_epoch().count());
    Runtime runtime({DefaultContentFolders(options.contentFolder), options.dataFolder, seed});

    std::unique_ptr<Display> display;
    if (!options.headless) {
        display = Display::Open({.size = {options.size[0], options.size[1]}, .offScreen = offScreen});
        if (!display) {
            LogInfo("To run without a picture, pass --headless");
            return 1;
        }
    }
    if (display && !offScreen) {
        if (display->GetGraphics().IsSoftware()) LowerQualityForSoftware();
        AudioSystem::OpenSpeakers();
        Logging::SetHasDisplay(true);
    }
    if (!options.quality.empty() && !ChooseQuality(options.quality)) return 1;

    const auto& desktop = Headset::Get().Use<DesktopHeadset>();
    if (!LoadScene(options.scene.empty() ? ProjectSettings::Get().firstScene : options.scene)) return 1;
    if (offScreen) return TakeScreenshot(runtime, *display, options) ? 0 : 1;
    if (display) KeyHelp::Show(desktop.Help());
    RunInRealTime(runtime, options.frames);
    return 0;
}

}  // namespace orvex
