/*
 * Starts real child processes from a small shell script and checks how their exit codes, reports
 * and hangs are gathered into one Report. The parent takes index 0, and the children get the
 * remaining indexes and share its meeting folder, where the script also leaves the arguments it
 * was given. A last test needs no processes: two Peers in this process talk through the same
 * folder.
 */
#include "autoplay/peers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/prelude.h"
#include "engine/system/files.h"
#include "support/temporary_folder.h"

namespace orvex::autoplay {
namespace {

using ::testing::HasSubstr;

// A stand-in for the game that each peer runs: by its index it passes, fails or hangs, and it keeps its arguments.
constexpr const char* kPeerProgram = R"(#!/bin/sh
arguments="$*"; index=0; report=; meeting=
while [ $# -gt 0 ]; do
  case $1 in --peer-index) index=$2 ;; --report) report=$2 ;; --meeting) meeting=$2 ;; esac
  shift
done
echo "$arguments" > "$meeting/arguments-$index"
case $index in
  1) printf '{"errors": 0, "upBytesPerSecond": 1200, "frameMs": {"median": 2}}' > "$report"; exit 0 ;;
  2) printf '{"errors": 3}' > "$report"; exit 1 ;;
  *) exec sleep 600 ;;
esac
)";

class PeerProcessesTest : public ::testing::Test {
protected:
    // The script needs the execute permission before it can be started as a program. EXPECT is
    // used because the fatal ASSERT macros can't return from a constructor.
    PeerProcessesTest() {
        program = folder / "peer.sh";
        EXPECT_FALSE(WriteFile(program, kPeerProgram));
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    /// Starts peers 1 to `count` - 1, and gives what `Finish` found.
    bool Run(int count, Report& report, double seconds) {
        const Peers peers(folder.Path(), 0, count);
        PeerProcesses others({.program = program, .play = "session", .count = count, .seed = 7}, peers, folder.Path());
        EXPECT_TRUE(others.Started());
        // The address is copied into the fixture because `others` is gone once Run returns.
        lobby = others.Lobby();
        return others.Finish(report, seconds);
    }

    TemporaryFolder folder;
    std::filesystem::path program;
    std::string lobby;
};

TEST_F(PeerProcessesTest, EachPeerGetsItsOwnSeedAndDataFolderAndTheSameLobby) {
    Report report;
    EXPECT_TRUE(Run(2, report, 30));
    EXPECT_THAT(lobby, ::testing::StartsWith("127.0.0.1:"));
    const std::string arguments = ReadFile(folder / "arguments-1").value_or("");
    EXPECT_THAT(arguments, HasSubstr("session --peers 2 --peer-index 1"));
    // The peer's seed is the session's seed plus its index, here 7 + 1.
    EXPECT_THAT(arguments, HasSubstr("--seed 8"));
    EXPECT_THAT(arguments, HasSubstr("--lobby " + lobby));
    EXPECT_THAT(arguments, HasSubstr("--data-dir " + (folder / "peer-1").string()));

    ASSERT_EQ(report.peers.size(), 1u);
    const Json& line = report.peers[0];
    EXPECT_EQ(line["index"].AsInt(), 1);
    EXPECT_TRUE(line["passed"].AsBool());
    // The fallback of -1 keeps a missing count from passing as the 0 that is expected.
    EXPECT_EQ(line["errors"].AsInt(-1), 0);
    EXPECT_EQ(line["upBytesPerSecond"].AsDouble(), 1200);
    EXPECT_EQ(line["frameMs"]["median"].AsDouble(), 2);
}

TEST_F(PeerProcessesTest, APeerThatFailsOrHangsFailsThePlayAndAHungOneIsEnded) {
    Report report;
    const auto start = std::chrono::steady_clock::now();
    // Of the three peers started, the first passes, the second exits with 1 and the third sleeps
    // for 600 seconds. The 5 second limit has to end the sleeper, and the bound of 60 leaves room
    // for a slow machine yet stays far below 600. The script uses exec, so the sleep takes the
    // place of the shell and no separate child is left behind when it is ended.
    EXPECT_FALSE(Run(4, report, 5));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));

    ASSERT_EQ(report.peers.size(), 3u);
    EXPECT_TRUE(report.peers[0]["passed"].AsBool());
    EXPECT_FALSE(report.peers[1]["passed"].AsBool());
    // The report of a failed peer is still read, so its own error count is kept beside the
    // verdict.
    EXPECT_EQ(report.peers[1]["errors"].AsInt(), 3);
    EXPECT_FALSE(report.peers[1]["endedAfterTimeOut"].AsBool());
    EXPECT_FALSE(report.peers[2]["passed"].AsBool());
    EXPECT_TRUE(report.peers[2]["endedAfterTimeOut"].AsBool());
    // The hung peer never wrote a report. Its count stays null, so that it can't be mistaken for a
    // run with 0 errors.
    EXPECT_TRUE(report.peers[2]["errors"].IsNull());
}

TEST(Peers, APeerHearsWhatAnotherTellsAndWhenItsPlayEnds) {
    const TemporaryFolder folder;
    const Peers host(folder.Path(), 0, 2);
    const Peers guest(folder.Path(), 1, 2);
    // The first argument is the index of the peer that speaks, not of the one that listens. Before
    // anything is told, the result is empty.
    EXPECT_FALSE(guest.Heard(0, "room"));
    host.Tell("room", "4821");
    EXPECT_EQ(guest.Heard(0, "room"), "4821");
    // What the host told under "room" is kept as its own. It doesn't show up as something peer 1
    // has said.
    EXPECT_FALSE(host.Heard(1, "room"));
    EXPECT_FALSE(guest.HasEnded(0));
    host.End();
    EXPECT_TRUE(guest.HasEnded(0));
}

}  // namespace
}  // namespace orvex::autoplay
