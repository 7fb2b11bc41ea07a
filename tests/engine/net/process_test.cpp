/*
 * Starts this test binary twice more, as a host and as a client, and judges both by their exit
 * codes. The parent passes role and port through environment variables, and each child runs only
 * the disabled peer test, which reads them. The peers then follow a fixed exchange: the client
 * waits for the host's state and calls the host, the host calls back, the client leaves, and the
 * host ends once it is alone. Every wait has a time limit, so a stuck peer fails instead of
 * hanging the run.
 */
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "session_fixture.h"

// Two game processes of their own, each with its runner on the real clock, that find each other through the lobby
// that the first serves inside itself.

namespace engine::net {
namespace {

// Binds to port 0, reads which port the system chose, and closes the socket so that the host's
// lobby can bind that port itself.
int FreeUdpPort() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

pid_t StartPeer(const std::string& role, int port) {
    // The child gets 0 here, sets the variables in its own environment only, and replaces itself
    // with a fresh run of the same binary. It gets to exit code 127 only if that fails, which the
    // parent sees as a failed peer.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("ORVEX_PEER_ROLE", role.c_str(), 1);
        ::setenv("ORVEX_PEER_PORT", std::to_string(port).c_str(), 1);
        ::execl("/proc/self/exe", "peer", "--gtest_filter=PeerProcess.DISABLED_Peer", "--gtest_also_run_disabled_tests",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

/// Its exit code, or -1 when it had to be ended after `seconds`.
int Wait(pid_t child, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    // WNOHANG returns 0 while the child still runs. Once it has ended, the call returns its pid,
    // fills `status` and reaps it; a child killed at the deadline is reaped by a second, blocking
    // call.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal, such as a crash, has no exit code and counts as -1, so it cannot
    // pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Processes, TwoGamesFindEachOtherThroughTheLobbyThatOneServes) {
    const int port = FreeUdpPort();
    const pid_t host = StartPeer("host", port);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const pid_t client = StartPeer("client", port);
    // The client is awaited first because the host ends only after the client has left.
    EXPECT_EQ(Wait(client, 60), 0);
    EXPECT_EQ(Wait(host, 30), 0);
}

/// One peer, run by the test above in a process of its own.
class PeerProcess : public SessionTest {
protected:
    /// Steps real frames until `done`, for at most `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline and before any frame, so one that already
        // holds returns true without a step.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Each frame advances the game by the 10 ms just slept, which keeps its time close to
            // the real clock.
            Step(1, 0.01f);
        }
        return true;
    }
};

// The DISABLED_ prefix keeps this out of ordinary runs, where no role or port is set; StartPeer
// asks for it by name. A failed assertion here makes the process exit with a non-zero code.
TEST_F(PeerProcess, DISABLED_Peer) {
    const char* role = std::getenv("ORVEX_PEER_ROLE");
    const char* port = std::getenv("ORVEX_PEER_PORT");
    ASSERT_TRUE(role && port);
    Object& object = Spawn(R"({ "name": "Runner", "Runner": {}, "SessionRecorder": {} })");
    Runner& runner = *object.GetComponent<Runner>();
    runner.SetSceneRoot(Object::Create("Scene"));
    StartArgs args;
    args.sessionName = "Pair";
    args.appSettings.m_appVersion = "test";
    args.appSettings.m_server = "127.0.0.1";
    args.appSettings.m_port = std::atoi(port);
    const bool hosts = std::string(role) == "host";
    args.mode = hosts ? StartMode::Host : StartMode::Client;

    // The host may still be starting the lobby, or registering its room, when the client first looks.
    StartResult started;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        Task<StartResult> start = runner.StartGame(args);
        ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }, 30));
        started = start.Result();
        // Only a client that found no room tries again; success, any failure of the host and any
        // other reason end the loop.
        if (started.ok || hosts || started.reason != ShutdownReason::GameNotFound) break;
        if (std::chrono::steady_clock::now() > giveUp) break;
        // The condition never holds, so this just runs frames for half a second between attempts.
        RunUntil([] { return false; }, 0.5);
    }
    ASSERT_TRUE(started.ok) << started.message;
    if (hosts) {
        NetProbe& probe = *runner.Spawn(ProbeTemplate());
        probe.Label = NetworkString<32>("from the host");
        ASSERT_TRUE(RunUntil([&] { return !probe.received.empty(); }, 30)) << "no call from the client";
        EXPECT_EQ(probe.received[0].sequence, 41);
        probe.RpcToAll(42);
        // One active player left means only the host itself remains.
        ASSERT_TRUE(RunUntil([&] { return runner.ActivePlayers().size() == 1; }, 20)) << "the client did not leave";
        return;
    }
    NetProbe* probe = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::vector<NetworkObject*> objects = runner.Objects();
            // Looked up anew in each frame, as the object may not have arrived yet; until then the
            // condition is false.
            probe = objects.empty() ? nullptr : objects[0]->Owner().GetComponent<NetProbe>().Get();
            // A count above 30 shows that state keeps coming after the spawn, not just once.
            return probe && probe->Counter.Get() > 30;
        },
        20))
        << "no state from the host";
    EXPECT_EQ(probe->Label.Get().ToString(), "from the host");
    probe->RpcToHost(41);
    ASSERT_TRUE(RunUntil([&] { return !probe->received.empty(); }, 20)) << "no call from the host";
    EXPECT_EQ(probe->received[0].sequence, 42);
    Task<void> leaving = runner.Shutdown();
    // Keeps frames running so that the shutdown can go through before the process ends; the host
    // is waiting to see this player leave.
    RunUntil([] { return false; }, 0.5);
}

}  // namespace
}  // namespace engine::net
