// orvex-lobby: the lobby on its own, for players on a LAN or the internet. See docs/network.md.

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/chrono.h>

#include "engine/net/lobby/lobby_server.h"
#include "engine/net/rpc.h"  // Before the runner, which befriends a function of it.
#include "engine/net/runner.h"
#include "engine/system/log.h"

namespace {

// Written by the signal handler and polled by the loop in main. A handler may portably do little
// more than set a volatile sig_atomic_t, so logging and shutting down are left to the loop.
volatile std::sig_atomic_t g_stopping = 0;

void Log(engine::LogLevel level, const std::string& line) {
    engine::WriteLog(level, fmt::format("{:%Y-%m-%d %H:%M:%S} {}", fmt::gmtime(std::time(nullptr)), line));
}

}  // namespace

int main(int argc, char** argv) {
    using namespace engine::net;
    std::string address = "127.0.0.1:27850";
    CLI::App app(
        "The lobby where Orvex players find each other's rooms. It lists rooms and hands out their hosts' "
        "addresses; the games then connect to each other directly.",
        "orvex-lobby");
    app.add_option("--listen", address,
                   "IPv4 ADDRESS:PORT (UDP) to take connections at: 127.0.0.1 serves this machine alone, 0.0.0.0 "
                   "every network interface, for a LAN or the internet, and the address of one interface that one")
        ->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives here as a ParseError; exit prints what belongs to it and
        // returns the process's exit code, 0 for help.
        return app.exit(error);
    }

    detail::LobbyServer server(RealClock(),
                               {.log = [](const std::string& line) { Log(engine::LogLevel::Info, line); }});
    if (!server.Listen(address)) {
        Log(engine::LogLevel::Error, fmt::format("Cannot take connections at {}", address));
        return 1;
    }
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { g_stopping = 1; });
    // The address as given, with the port that was bound for a port of 0.
    const std::string bound = server.Address();
    Log(engine::LogLevel::Info, fmt::format("Taking connections at {}{}", address.substr(0, address.rfind(':')),
                                            bound.substr(bound.rfind(':'))));
    while (g_stopping == 0) {
        server.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The loop ends on a signal, after the Service call or sleep under way. Returning then
    // destroys the server, which disconnects its clients, so leave by return and not by std::exit,
    // which would skip that.
    Log(engine::LogLevel::Info, "Stopped");
    return 0;
}
