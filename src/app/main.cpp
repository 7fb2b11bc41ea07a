/*
 * Reads the command line and then either checks the content or plays the game, giving the result
 * as the exit code.
 */
#include "app/command_line.h"
#include "app/play.h"
#include "core/prelude.h"
#include "engine/content/content.h"
#include "engine/content/content_folders.h"
#include "engine/scene/runtime.h"

namespace orvex {
namespace {

// Any fault makes the exit code 1, so that a script can tell without reading the output.
int CheckAllContent(const CommandLine& options) {
    const Runtime runtime({.contentFolders = DefaultContentFolders(options.contentFolder)});
    const int faults = CheckContent();
    fmt::print("{} in the content.\n", faults == 0 ? "No faults" : fmt::format("{} fault(s)", faults));
    return faults == 0 ? 0 : 1;
}

}  // namespace
}  // namespace orvex

int main(int argc, char** argv) {
    const auto parsed = orvex::ParseCommandLine(argc, argv);
    // A number in place of options means that the run is already over.
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const auto& options = std::get<orvex::CommandLine>(parsed);
    return options.checkContent ? orvex::CheckAllContent(options) : orvex::Play(options);
}
