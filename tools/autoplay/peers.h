#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/report.h"

namespace orvex::autoplay {

/// The copies of this program that play one play together, each its own game, and the folder on this machine through
/// which they tell each other what the play needs: a host's room code, say. Peer 0 is the program that was started;
/// it starts the others.
class Peers {
public:
    Peers() = default;
    Peers(std::filesystem::path folder, int index, int count);

    int Index() const { return m_index; }
    int Count() const { return m_count; }
    bool IsHost() const { return m_index == 0; }

    /// Tells the other peers a value under a name of this peer's own.
    void Tell(std::string_view name, std::string_view value) const;
    /// What peer `from` has told under that name, if it has.
    std::optional<std::string> Heard(int from, std::string_view name) const;
    /// Whether the peer's play has come to an end, passed or failed.
    bool HasEnded(int peer) const;
    /// Says that this peer's play has ended.
    void End() const;

private:
    std::filesystem::path FileOf(int peer, std::string_view name) const;

    std::filesystem::path m_folder;
    int m_index = 0;
    int m_count = 1;
};

/// How peer 0 starts and watches the others.
struct PeerLaunch {
    /// Empty for this program.
    std::filesystem::path program;
    std::string play;
    int count = 1;
    std::uint64_t seed = 1;
    /// Passed on to every peer, empty for none.
    std::string netSim;
    std::filesystem::path screenshots;
    float minutes = 1;
};

/// The peers after the first, each a process of its own.
class PeerProcesses {
public:
    /// Real seconds that the others may go on after peer 0's play has ended before they are ended and fail.
    static constexpr double kSecondsAfterHost = 120;

    /// Picks a free port on loopback for the lobby that the first peer's game serves, and starts the others there.
    /// Each has its own data folder in `folder`, and the next seed.
    PeerProcesses(const PeerLaunch& launch, const Peers& peers, const std::filesystem::path& folder);
    /// Ends those still running, by id.
    ~PeerProcesses();
    PeerProcesses(const PeerProcesses&) = delete;
    PeerProcesses& operator=(const PeerProcesses&) = delete;

    /// "127.0.0.1:PORT", for this process's game too.
    const std::string& Lobby() const { return m_lobby; }
    /// Whether all were started.
    bool Started() const { return m_started; }

    /// Waits for every peer to end, ending those that take longer than `seconds`, and adds each one's line to
    /// `report.peers` after this peer's own. False if any failed or had to be ended.
    bool Finish(Report& report, double seconds = kSecondsAfterHost);

private:
    struct Child {
        int index = 0;
        int pid = -1;
        std::filesystem::path log;
        std::filesystem::path report;
    };

    void EndChild(Child& child) const;

    std::filesystem::path m_folder;
    std::string m_lobby;
    std::vector<Child> m_children;
    bool m_started = false;
};

/// This peer's own line in a report's `peers`.
engine::Json PeerLine(int index, bool hasPassed, const Report& report);

}  // namespace orvex::autoplay
