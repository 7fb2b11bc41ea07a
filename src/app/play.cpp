/*
 * Sets up a run from the command line's options and plays it in a headset, on the desktop, or just
 * long enough for a screenshot. `Play` creates the runtime first, then looks for a headset, opens
 * the display and settles the quality, and only then hands over to one of the ways to play. Each
 * of these loads the first scene before it steps the runtime. A headset that is missing or does
 * not start leads to the desktop, unless the options insist on one.
 */
#include "app/play.h"

#include <csignal>

#include "app/command_line.h"
#include "app/desktop/desktop_headset.h"
#include "app/desktop/key_help.h"
#include "app/frame_pacer.h"
#include "core/logging/logging.h"
#include "core/prelude.h"
#include "devtools/recorder/player_recorder.h"
#include "devtools/testing/test_multiplayer_auto_host.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/content/content_folders.h"
#include "engine/content/project.h"
#include "engine/content/scene_loading.h"
#include "engine/input/headset.h"
#include "engine/input/openxr/openxr_headset.h"
#include "engine/net/net_sim.h"
#include "engine/net/network_config.h"
#include "engine/render/render_settings.h"
#include "engine/render/window/display.h"
#include "engine/scene/runtime.h"
#include "engine/system/log.h"
#include "platform/online/local_online_services.h"
#include "platform/provider_base.h"
#include "platform/session.h"

namespace orvex {
namespace {

/// Long enough for layouts and fades to settle.
constexpr int kFramesBeforeScreenshot = 72;

// An unknown name changes nothing and gives false, which ends the run.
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
    // Stops at the first level without multisampling, or at the lowest level even if that still
    // has it.
    while (settings.QualityIndex() > 0 && settings.Quality().samples > 1) {
        settings.SetQualityIndex(settings.QualityIndex() - 1);
    }
}

/// `nextFrame` waits for a frame and gives its length, or nothing to end the run.
template <class NextFrame>
void RunFrames(Runtime& runtime, std::optional<int> frames, NextFrame nextFrame) {
    // Without a frame count this runs until something asks to quit.
    for (int64_t frame = 0; !Runtime::IsQuitRequested() && (!frames || frame < *frames); ++frame) {
        const std::optional<float> frameTime = nextFrame();
        Window* const window = Window::Current();
        // Events are read after the wait, just before the step, so that the step sees the latest
        // input.
        if (window) window->PollEvents();
        if (!frameTime || (window && window->CloseRequested())) return;
        runtime.Step(*frameTime);
    }
}

// The same reason is an error if a headset was asked for, and otherwise only a note on why the
// game is on the desktop.
void SayWhyNoHeadset(const CommandLine& options, const std::string& whyNot) {
    if (options.headset) {
        LogError("Cannot use a headset: {}", whyNot);
    } else {
        LogInfo("Playing on the desktop: {}", whyNot);
    }
}

bool LoadFirstScene(const CommandLine& options) {
    if (!LoadScene(options.scene.empty() ? ProjectSettings::Get().firstScene : options.scene)) return false;
#if defined(DEBUG_MENU) || defined(DEBUG_MENU_VERBOSE)
    // It waits for the start-up to finish loading, and then goes.
    if (options.autoHost) Object::Create("AutoHost").AddComponent<TestMultiplayerAutoHost>();
#endif
    return true;
}

int PlayInHeadset(Runtime& runtime, OpenXrHeadset& headset, const CommandLine& options) {
    if (!LoadFirstScene(options)) return 1;
    RunFrames(runtime, options.frames, [&] { return headset.BeginFrame(); });
    // The loop also ends when the headset gives no more frames, so only this tells a failure from
    // an ordinary end.
    return headset.HasFailed() ? 1 : 0;
}

bool TakeScreenshot(Runtime& runtime, Display& display, const CommandLine& options) {
    const int frames = options.frames.value_or(kFramesBeforeScreenshot);
    // Steps by a fixed time without waiting for the clock, so the game time in the picture does
    // not depend on the machine's speed. By default 72 steps of 1/72 second make one second.
    for (int frame = 0; frame < frames && !Runtime::IsQuitRequested(); ++frame) runtime.Step(FramePacer::kFrameTime);
    if (!WritePng(display.Capture(), options.screenshot)) {
        LogError("Cannot write {}", options.screenshot.string());
        return false;
    }
    const RenderStats stats = display.GetGraphics().Stats();
    LogInfo("Wrote {}: {} draw calls, {} triangles", options.screenshot.string(), stats.drawCalls, stats.triangles);
    return true;
}

/// The keys of the desktop, and the developer menu where the build has one.
std::vector<KeyHelpLine> ShowDeveloperMenu(std::vector<KeyHelpLine> keys) {
#if defined(DEBUG_MENU) || defined(DEBUG_MENU_VERBOSE)
    Instantiate(Content::Load<PlayerRecorder>("templates/devtools/developer_menu")->Owner()).Persist();
    keys.push_back({"F2", "KEYS_DEVELOPER_MENU"});
#endif
    return keys;
}

int PlayOnDesktop(Runtime& runtime, Display* display, const CommandLine& options) {
    const auto& desktop = Headset::Get().Use<DesktopHeadset>(DesktopClock::Real);
    if (!LoadFirstScene(options)) return 1;
    if (!options.screenshot.empty()) return TakeScreenshot(runtime, *display, options) ? 0 : 1;
    // Without a display there is nothing to show the keys on, and the developer menu is not
    // created either.
    if (display) KeyHelp::Show(ShowDeveloperMenu(desktop.Help()));
    FramePacer pacer;
    RunFrames(runtime, options.frames, [&] { return pacer.NextFrame(); });
    return 0;
}

}  // namespace

int Play(const CommandLine& options) {
    // The frame loops look for this request before each frame, so an interrupt leaves through the
    // usual clean-up.
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { Runtime::RequestQuit(); });
    const bool offScreen = !options.screenshot.empty();
    // Screenshots use a fixed seed, so that runs with the same options start from the same random
    // state. Other runs take theirs from the clock.
    const auto seed =
        static_cast<uint64_t>(offScreen ? 1 : std::chrono::system_clock::now().time_since_epoch().count());
    Runtime runtime({DefaultContentFolders(options.contentFolder), options.dataFolder, seed});
    if (!options.lobby.empty()) engine::net::AppSettings::Global().SetLobbyAddress(options.lobby);
    if (!options.invite.empty()) {
        // Just as a platform hands over the invite that the game was started from.
        Platform::InviteData invite = *ParseInvite(options.invite);
        // Replaces whatever version the parsed invite had with the one this game uses.
        invite.m_version = Platform::Session::NetworkVersion();
        const std::string payload = invite.ToJsonString();
        *Platform::LocalOnlineServices::LaunchIntent =
            Platform::JoinIntent{std::string(Platform::ProviderBase::DeepLinkSocialHub), payload, payload};
    }
    if (!options.name.empty()) *Platform::LocalOnlineServices::ChosenName = Platform::CleanPlayerName(options.name);
    if (!options.netSim.empty()) {
        std::string error;
        engine::net::NetSimSettings::ForHosts() = engine::net::NetSimSettings::Parse(options.netSim, error);
    }

    // Declared after the runtime and before the headset, so that the headset goes first at the
    // end, then the display, then the runtime.
    std::unique_ptr<Display> display;
    std::string whyNot;
    // Any one of these options rules a headset out, and then none is looked for.
    const bool wantsHeadset = !options.desktop && !options.headless && !offScreen;
    std::unique_ptr<OpenXrHeadset> headset = wantsHeadset ? OpenXrHeadset::Find(whyNot) : nullptr;
    if (wantsHeadset && !headset) SayWhyNoHeadset(options, whyNot);
    // Gives up before a window opens, since the desktop would not do.
    if (options.headset && !headset) return 1;

    if (!options.headless) {
        display = Display::Open({.size = {options.size[0], options.size[1]}, .offScreen = offScreen});
        if (!display) {
            LogInfo("To run without a picture, pass --headless");
            return 1;
        }
    }
    // A screenshot run opens no speakers and keeps its quality level, even on a software renderer.
    if (display && !offScreen) {
        if (display->GetGraphics().IsSoftware()) LowerQualityForSoftware();
        AudioSystem::OpenSpeakers();
        Logging::SetHasDisplay(true);
    }
    // Comes after the lowering for software, so a level named in the options wins.
    if (!options.quality.empty() && !ChooseQuality(options.quality)) return 1;

    // Only a run that is not headless looks for a headset, so there is a display here.
    if (headset && headset->Start(*display, whyNot)) return PlayInHeadset(runtime, *headset, options);
    // Reached with a headset only if it was found but did not start. It is destroyed before the
    // desktop takes over, and if none was found, the reason was already given above.
    if (std::exchange(headset, nullptr)) SayWhyNoHeadset(options, whyNot);
    return options.headset ? 1 : PlayOnDesktop(runtime, display.get(), options);
}

}  // namespace orvex
