/*
 * Lets the processes of one play talk to each other, and starts, watches and ends them. Peers
 * exchange words through files in a shared folder: each writes under its own index and looks for
 * the files of the others. The first peer starts its children with a common lobby address, and
 * gives each a log, a report and a data folder of its own. It then waits for them to exit, reads
 * their reports and merges these into its own. A child is reaped once, after which its process id
 * is cleared so that it is not signalled again.
 */
#include "autoplay/peers.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/prelude.h"
#include "engine/system/files.h"
#include "engine/system/log.h"

extern char** environ;

namespace orvex::autoplay {
namespace {

constexpr int kLogLinesOfAFailure = 60;
constexpr auto kPoll = std::chrono::milliseconds(20);
constexpr auto kSecondsToEndQuietly = std::chrono::seconds(3);

/// A port on loopback that nothing used a moment ago, or 0.
int FreeUdpPort() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket < 0) return 0;
    sockaddr_in address{};
    // The port stays 0, which asks the kernel to pick a free one; `getsockname` then tells which
    // it was.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(socket);
    return bound ? ntohs(address.sin_port) : 0;
}

/// Its process id, or -1. Its output goes to `log`.
int Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    std::vector<char*> argv;
    // These pointers borrow from `arguments`, which must stay unchanged until the process has been
    // started. `posix_spawn` wants a null pointer at the end.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added, so the error output joins the log that the
    // line before has opened.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // Gives an error number rather than setting `errno`. It does not search PATH, so the first
    // argument has to be a path.
    const int failure = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? pid : -1;
}

/// The exit code, or nothing while it runs; -1 for a process that a signal ended.
std::optional<int> ExitOf(int pid, bool waits) {
    int status = 0;
    // Reaps the process if it has ended, so its exit code can be had only once; asking again gives
    // -1. Only a call that does not wait can find it still running.
    const pid_t done = ::waitpid(pid, &status, waits ? 0 : WNOHANG);
    if (done == 0) return std::nullopt;
    if (done < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PrintEndOf(const std::filesystem::path& log, int index) {
    std::ifstream file(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
    // With 100 lines the print begins at line index 40; a log of up to 60 lines is printed whole.
    // The comparison comes first because the sizes are unsigned and a plain subtraction would
    // wrap.
    const size_t first = lines.size() > kLogLinesOfAFailure ? lines.size() - kLogLinesOfAFailure : 0;
    fmt::print("The end of peer {}'s log:\n", index);
    for (size_t i = first; i < lines.size(); ++i) fmt::print("  {}| {}\n", index, lines[i]);
}

}  // namespace

Peers::Peers(std::filesystem::path folder, int index, int count)
    : m_folder(std::move(folder)), m_index(index), m_count(count) {}

std::filesystem::path Peers::FileOf(int peer, std::string_view name) const {
    // Peer 0's "invite" is the file "0.invite". Since a peer writes only under its own index, two
    // of them never write the same file.
    return m_folder / fmt::format("{}.{}", peer, name);
}

void Peers::Tell(std::string_view name, std::string_view value) const {
    // Written whole or not at all, so that a peer never reads half of it.
    if (const std::error_code error = WriteFile(FileOf(m_index, name), value))
        throw std::runtime_error(fmt::format("cannot tell the other peers {}: {}", name, error.message()));
}

std::optional<std::string> Peers::Heard(int from, std::string_view name) const {
    const std::filesystem::path file = FileOf(from, name);
    std::error_code ignored;
    // A file that does not exist, or cannot be looked up, simply counts as not heard yet, so
    // callers can poll this.
    return std::filesystem::exists(file, ignored) ? ReadFile(file) : std::nullopt;
}

// That the word was given is what counts; its content is empty.
bool Peers::HasEnded(int peer) const { return Heard(peer, "ended").has_value(); }

void Peers::End() const {
    // A play with a single peer has no folder, and nobody to tell.
    if (!m_folder.empty()) Tell("ended", "");
}

PeerProcesses::PeerProcesses(const PeerLaunch& launch, const Peers& peers, const std::filesystem::path& folder)
    : m_folder(folder) {
    const int port = FreeUdpPort();
    m_lobby = fmt::format("127.0.0.1:{}", port);
    // This very program, even if a build has replaced its file since it started.
    const std::filesystem::path self = launch.program.empty() ? "/proc/self/exe" : launch.program;
    // Without a port no peer is started. The first start that fails also ends the loop, and the
    // children that did start stay in the list for the destructor to end.
    m_started = port != 0;
    for (int index = 1; index < peers.Count() && m_started; ++index) {
        Child child{.index = index,
                    .log = folder / fmt::format("peer-{}.log", index),
                    .report = folder / fmt::format("peer-{}.json", index)};
        // The options that `Main` reads in the child. The seed is offset by the index, so with
        // seed 7 peers 1 and 2 get 8 and 9: different from each other, yet the same on every run.
        std::vector<std::string> arguments{
            self.string(),  launch.play,
            "--peers",      std::to_string(peers.Count()),
            "--peer-index", std::to_string(index),
            "--meeting",    folder.string(),
            "--lobby",      m_lobby,
            "--seed",       std::to_string(launch.seed + static_cast<std::uint64_t>(index)),
            "--data-dir",   (folder / fmt::format("peer-{}", index)).string(),
            "--report",     child.report.string(),
            "--minutes",    fmt::format("{}", launch.minutes)};
        if (!launch.netSim.empty()) arguments.insert(arguments.end(), {"--net-sim", launch.netSim});
        if (!launch.screenshots.empty())
            arguments.insert(arguments.end(),
                             {"--screenshots", (launch.screenshots / fmt::format("peer-{}", index)).string()});
        child.pid = Spawn(arguments, child.log);
        m_started = child.pid > 0;
        if (m_started) m_children.push_back(std::move(child));
    }
    if (!m_started) LogError("Cannot start the other peers of the play");
}

PeerProcesses::~PeerProcesses() {
    // Only children that `Finish` has not dealt with still have a process id; for the rest this
    // does nothing.
    for (Child& child : m_children) EndChild(child);
}

void PeerProcesses::EndChild(Child& child) const {
    if (child.pid <= 0) return;
    ::kill(child.pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kSecondsToEndQuietly;
    // Any result ends the loop, a failure code included. After 3 seconds of asking the process is
    // killed, and the wait that follows reaps it.
    while (!ExitOf(child.pid, false)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child.pid, SIGKILL);
            ExitOf(child.pid, true);
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    child.pid = -1;
}

bool PeerProcesses::Finish(Report& report, double seconds) {
    // One deadline for all children together: with 10 seconds, if peer 1 takes 8, peer 2 has 2
    // left. A child reached after the deadline is still asked once, so one that has already ended
    // is not taken for hung.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool allPassed = m_started;
    for (Child& child : m_children) {
        std::optional<int> exit;
        while (!(exit = ExitOf(child.pid, false)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(kPoll);
        const bool hung = !exit;
        if (hung) {
            fmt::print("Peer {} did not end within {} s of the first, so it was ended\n", child.index, seconds);
            EndChild(child);
        }
        // Already reaped, so the system may give this id to another process, which the destructor
        // must not signal.
        child.pid = -1;
        // An empty `exit` is not equal to 0, so a hung peer fails here as well.
        const bool hasPassed = exit == 0;
        // The report may be absent or unreadable if the peer died early. Its line is then still
        // added, with null for each figure.
        const std::optional<std::string> text = ReadFile(child.report);
        const std::optional<Json> json = text ? Json::Parse(*text) : std::nullopt;
        Json line = Json::Object({{"index", child.index}, {"passed", hasPassed}, {"endedAfterTimeOut", hung}});
        for (const char* key :
             {"errors", "frames", "upBytesPerSecond", "downBytesPerSecond", "frameMs", "frameProcessorMs",
              "everyFrameProcessorMs", "drawListProcessorMs", "allocations", "figures", "refusals"})
            line.Set(key, json ? (*json)[key] : Json());
        report.peers.push_back(std::move(line));
        fmt::print("Peer {} {}.\n", child.index, hasPassed ? "passed" : "FAILED");
        if (!hasPassed) PrintEndOf(child.log, child.index);
        allPassed = allPassed && hasPassed;
    }
    return allPassed;
}

Json PeerLine(int index, bool hasPassed, const Report& report) {
    // Uses the same keys that `Finish` copies from the children's reports, so a key added here
    // belongs there too. The first peer is not waited for, hence the fixed false for a time-out.
    return Json::Object({{"index", index},
                         {"passed", hasPassed},
                         {"endedAfterTimeOut", false},
                         {"errors", report.errors},
                         {"frames", report.frames},
                         {"upBytesPerSecond", report.UpBytesPerSecond()},
                         {"downBytesPerSecond", report.DownBytesPerSecond()},
                         {"frameMs", Summary(report.frameMs)},
                         {"frameProcessorMs", Summary(report.frameProcessorMs)},
                         {"everyFrameProcessorMs", FrameSummary(report.everyFrameProcessorMs)},
                         {"drawListProcessorMs", Summary(report.drawListProcessorMs)},
                         {"allocations", Summary(report.allocations)},
                         {"figures", Figures(report.figures)},
                         {"refusals", Refusals(report.refusals)}});
}

}  // namespace orvex::autoplay
