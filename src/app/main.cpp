#include <csignal>
#include <thread>

#include "app/command_line.h"
#include "core/prelude.h"
#include "engine/content/content.h"
#include "engine/content/content_folders.h"
#include "engine/content/project.h"
#include "engine/content/scene_loading.h"
#include "engine/scene/runtime.h"
#include "engine/system/log.h"

namespace orvex {
namespace {

int CheckAllContent(const CommandLine& options) {
    const Runtime runtime({.contentFolders = DefaultContentFolders(options.contentFolder)});
    const int faults = CheckContent();
    fmt::print("{} in the content.\n", faults == 0 ? "No faults" : fmt::format("{} fault(s)", faults));
    return faults == 0 ? 0 : 1;
}

int Play(const CommandLine& options) {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { Runtime::RequestQuit(); });
    const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Runtime runtime({DefaultContentFolders(options.contentFolder), options.dataFolder, seed});
    if (!LoadScene(ProjectSettings::Get().firstScene)) return 1;
    constexpr std::chrono::duration<float> kFrameTime(1.0f / 72);
    while (!Runtime::IsQuitRequested()) {
        runtime.Step(kFrameTime.count());
        std::this_thread::sleep_for(kFrameTime);
    }
    return 0;
}

}  // namespace
}  // namespace orvex

int main(int argc, char** argv) {
    const auto parsed = orvex::ParseCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const auto& options = std::get<orvex::CommandLine>(parsed);
    return options.checkContent ? orvex::CheckAllContent(options) : orvex::Play(options);
}
