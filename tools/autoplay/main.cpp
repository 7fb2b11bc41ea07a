#include <atomic>

#include <CLI/CLI.hpp>

#include "autoplay/play.h"
#include "engine/system/files.h"
#include "engine/system/log.h"
#include "support/temporary_folder.h"

namespace orvex::autoplay {
namespace {

/// Whether the script reached its end.
bool RunScript(const Play& play, const RunOptions& options, Report& report) {
    GameRun run(options, report);
    try {
        play.script(run);
        return true;
    } catch (const std::exception& failure) {
        LogError("The play failed in frame {}: {}", report.frames, failure.what());
        if (Runtime::Exists()) Guarded(nullptr, "the last picture", [&] { run.Screenshot("failure"); });
        return false;
    }
}

int RunPlay(const std::string& name, RunOptions options, const std::filesystem::path& reportFile) {
    const TemporaryFolder temporary;
    if (options.dataFolder.empty()) options.dataFolder = temporary.Path();
    std::atomic<int> errors = 0;
    const LogListener listener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });

    Report report{.play = name};
    const bool isFinished = RunScript(Plays().at(name), options, report);
    report.errors = errors;
    if (!reportFile.empty() && WriteFile(reportFile, report.ToJson().Dump(Json::Layout::Indented) + "\n")) {
        LogError("Cannot write {}", reportFile.string());
    }

    const bool hasPassed = isFinished && errors == 0;
    fmt::print("{} {} after {} frames, with {} error(s).", name, hasPassed ? "passed" : "FAILED", report.frames,
               errors.load());
    if (!report.reason.empty())
        fmt::print(" Score {}, grade {}, {} of {} fruit cut.", report.score, report.grade, report.fruitSliced,
                   report.fruitSpawned);
    if (!options.screenshots.empty()) fmt::print(" The screenshots are in {}.", options.screenshots.string());
    fmt::print("\n");
    return hasPassed ? 0 : 1;
}

int Main(int argc, char** argv) {
    std::string name;
    RunOptions options;
    std::filesystem::path reportFile;
    bool list = false;
    CLI::App app("Plays Orvex by script, without a window and as fast as it goes.", "orvex-autoplay");
    app.add_option("play", name, "Which play");
    app.add_flag("--list", list, "Name the plays and exit");
    app.add_option("--seed", options.seed, "The same seed gives the same game")->capture_default_str();
    app.add_option("--data-dir", options.dataFolder, "Where saves go; by default a temporary folder");
    app.add_option("--screenshots", options.screenshots, "Draw, and save the player's view of each stage here");
    app.add_option("--report", reportFile, "Write the result and the costs to this JSON file");
    app.add_option("--minutes", options.minutes, "Game time, for the plays that have no end of their own");
    CLI11_PARSE(app, argc, argv);

    if (!list && Plays().contains(name)) return RunPlay(name, options, reportFile);
    if (!list) fmt::print(stderr, "There is no play \"{}\". These there are:\n", name);
    for (const auto& [known, play] : Plays()) fmt::print(list ? stdout : stderr, "{:16} {}\n", known, play.description);
    return list ? 0 : 2;
}

}  // namespace
}  // namespace orvex::autoplay

int main(int argc, char** argv) { return orvex::autoplay::Main(argc, argv); }
