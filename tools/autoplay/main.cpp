/*
 * Runs one named play from the command line and turns its outcome into an exit code: 0 for passed,
 * 1 for failed, 2 for a request that cannot be played. With several peers, the process with index
 * 0 starts the others as copies of this program, plays its own part, then collects their results
 * into one report. A started peer asks the kernel for SIGTERM when its parent dies, and also
 * checks whether it already has been handed to process 1, since a parent that died before the
 * request would send no signal.
 */
#include <atomic>

#include <CLI/CLI.hpp>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "autoplay/peers.h"
#include "autoplay/play.h"
#include "engine/net/net_sim.h"
#include "engine/net/network_config.h"
#include "engine/system/files.h"
#include "engine/system/log.h"
#include "support/temporary_folder.h"

namespace orvex::autoplay {
namespace {

/// Whether the script reached its end.
bool RunScript(const Play& play, const RunOptions& options, Report& report) {
    // Made outside the `try`, so that it is still alive in the handler, which takes a last picture
    // with it.
    GameRun run(options, report);
    try {
        play.script(run);
        return true;
    } catch (const std::exception& failure) {
        LogError("The play failed in frame {}: {}", report.frames, failure.what());
        // A picture needs a running game, and the failure may have come before there was one. The
        // guard keeps trouble with the picture from replacing the failure itself.
        if (Runtime::Exists()) Guarded(nullptr, "the last picture", [&] { run.Screenshot("failure"); });
        return false;
    }
}

/// This peer's own play; with `report`'s fields filled, and whether it passed.
bool PlayHere(const std::string& name, const RunOptions& options, Report& report) {
    // Atomic, so that log lines from other threads can be counted too. Errors that the script said
    // it expects are left out.
    std::atomic<int> errors = 0;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        errors += level == LogLevel::Error && !GameRun::TakeExpectedError(line);
    });
    const bool isFinished = RunScript(Plays().at(name), options, report);
    // Those that wait for this peer need not wait any longer.
    Guarded(nullptr, "saying that the play has ended", [&] { options.peers.End(); });
    report.errors = errors;
    // Every player of a play is fair: a host that refused one of them anything has a fault.
    for (const auto& [kind, count] : report.refusals) {
        fmt::print(stderr, "This peer, as the host, refused {} of a fair player {} time(s)\n", kind, count);
    }
    // Reaching the end of the script is not enough: one unexpected error or one refusal fails the
    // play.
    return isFinished && errors == 0 && report.refusals.empty();
}

int RunPlay(const std::string& name, RunOptions options, const std::filesystem::path& reportFile) {
    const TemporaryFolder temporary;
    if (options.dataFolder.empty()) options.dataFolder = temporary.Path();

    // The first peer starts the others, which meet in a folder of its own and in a lobby that it serves.
    const bool startsOthers = options.peers.Count() > 1 && options.peers.IsHost();
    // Declared before `others`, and so destroyed after it: the child processes are ended before
    // the folder with their logs and saves goes.
    std::optional<TemporaryFolder> meeting;
    std::unique_ptr<PeerProcesses> others;
    if (startsOthers) {
        meeting.emplace();
        options.peers = Peers(meeting->Path(), 0, options.peers.Count());
        others = std::make_unique<PeerProcesses>(PeerLaunch{.play = name,
                                                            .count = options.peers.Count(),
                                                            .seed = options.seed,
                                                            .netSim = options.netSim,
                                                            .screenshots = options.screenshots,
                                                            .minutes = options.minutes},
                                                 options.peers, meeting->Path());
        options.lobby = others->Lobby();
        // Comes after the launch settings have been copied. Otherwise peer 1 would save under
        // "peer-0/peer-1" instead of beside it.
        if (!options.screenshots.empty()) options.screenshots /= "peer-0";
    }

    Report report{.play = name};
    // If a peer could not be started, the host does not play at all, and the run counts as failed.
    bool hasPassed = (!others || others->Started()) && PlayHere(name, options, report);
    if (others) {
        // Added before `Finish` appends the others, so that the peers stand in the report in the
        // order of their indices.
        report.peers.push_back(PeerLine(0, hasPassed, report));
        // `Finish` stands on the left so that it runs even when the host has failed; the other way
        // round, `&&` would skip it and the others' results would be lost.
        hasPassed = others->Finish(report) && hasPassed;
    }
    // `WriteFile` gives an error code, which is true on failure. A report that cannot be written
    // is logged but leaves the exit code as it is.
    if (!reportFile.empty() && WriteFile(reportFile, report.ToJson().Dump(Json::Layout::Indented) + "\n")) {
        LogError("Cannot write {}", reportFile.string());
    }

    fmt::print("{} {} after {} frames, with {} error(s).", name, hasPassed ? "passed" : "FAILED", report.frames,
               report.errors);
    if (!report.reason.empty())
        fmt::print(" Score {}, grade {}, {} of {} fruit cut.", report.score, report.grade, report.fruitSliced,
                   report.fruitSpawned);
    if (!report.peers.empty()) fmt::print(" {} peers played.", report.peers.size());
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
    int peers = 1;
    int peerIndex = 0;
    std::filesystem::path meeting;
    app.add_option("--peers", peers, "Play with this many copies of the game, each in a process of its own")
        ->check(CLI::Range(1, 8))
        ->capture_default_str();
    app.add_option("--net-sim", options.netSim, "Delay, drop and duplicate on purpose: latency=MS,jitter=MS,loss=P,...")
        ->check([](const std::string& text) {
            // For CLI11 an empty string means that the value is accepted; any other text is shown
            // as the error.
            std::string error;
            return engine::net::NetSimSettings::Parse(text, error) ? "" : error;
        });
    app.add_option("--lobby", options.lobby, "The lobby of online play, ADDRESS:PORT")
        ->check([](const std::string& address) {
            return engine::net::AppSettings().SetLobbyAddress(address) ? "" : "not an IPv4 ADDRESS:PORT";
        });
    // What the first peer tells the others that it starts.
    CLI::Option* index = app.add_option("--peer-index", peerIndex)->group("")->check(CLI::Range(1, 7));
    app.add_option("--meeting", meeting)->group("")->needs(index)->check(CLI::ExistingDirectory);
    index->needs("--meeting");
    // Returns from `Main` by itself after a parsing error or a request for help.
    CLI11_PARSE(app, argc, argv);
    // Without `--peers`, the play's own number is used. An explicit number may be higher but not
    // lower, which the next test sees to.
    if (const auto play = Plays().find(name); play != Plays().end() && app.count("--peers") == 0)
        peers = play->second.peers;
    if (const auto play = Plays().find(name); play != Plays().end() && peers < play->second.peers) {
        fmt::print(stderr, "{} takes {} peers at least\n", name, play->second.peers);
        return 2;
    }
    // Indices run from 0 to `peers` - 1: with three peers, index 3 is refused.
    if (peerIndex >= peers) {
        fmt::print(stderr, "--peer-index must be below --peers\n");
        return 2;
    }
    // For the first peer the folder is still empty here; `RunPlay` puts a real one in its place
    // when there are others to start.
    options.peers = Peers(meeting, peerIndex, peers);
    // A peer that the first started goes with it, however that ends.
    if (peerIndex > 0 && (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() == 1)) return 1;

    // `--list` wins over a name. An unknown or absent name prints the same list, but to the error
    // output and with exit code 2.
    if (!list && Plays().contains(name)) return RunPlay(name, options, reportFile);
    if (!list) fmt::print(stderr, "There is no play \"{}\". These there are:\n", name);
    for (const auto& [known, play] : Plays()) fmt::print(list ? stdout : stderr, "{:16} {}\n", known, play.description);
    return list ? 0 : 2;
}

}  // namespace
}  // namespace orvex::autoplay

int main(int argc, char** argv) { return orvex::autoplay::Main(argc, argv); }
