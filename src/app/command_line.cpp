#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "app/paths.h"

namespace orvex {

std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv) {
    CommandLine options{.dataFolder = DefaultDataFolder()};
    CLI::App app("Orvex: cut and shoot thrown fruit, with a headset or with mouse and keyboard.", "orvex");
    app.set_version_flag("--version", "Orvex " ORVEX_VERSION);
    app.add_option("--data-dir", options.dataFolder, "Where saves and settings are kept")->capture_default_str();
    app.add_option("--content", options.contentFolder, "Another folder in place of content/")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--check-content", options.checkContent, "Load every content file, report all faults and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    return options;
}

}  // namespace orvex
