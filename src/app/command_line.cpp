/*
 * Turns the program's arguments into a CommandLine, or into an exit code when the run ends there.
 * Options are bound to the fields of one local struct, so what the fields hold before the parse
 * are the defaults, and the parse overwrites those whose options were given. Checks refuse bad
 * text during the parse but leave the field as typed: an invite is parsed here just to judge it,
 * so a reader of that field has to parse it again.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>

#include <CLI/CLI.hpp>

#include "app/paths.h"
#include "engine/net/net_sim.h"
#include "engine/net/network_config.h"
#include "platform/online/local_online_services.h"

namespace orvex {

// Splits at the first '@'. "1234@eu" gives room "1234" and region "eu", and "1234" leaves the
// region unset. "1234@", "@eu" and "12@eu@x" give nothing, the last because its region would be
// "eu@x".
std::optional<Platform::InviteData> ParseInvite(std::string_view text) {
    constexpr size_t kMostCodeDigits = 6;
    constexpr size_t kMostRegionLetters = 8;
    const size_t at = text.find('@');
    const std::string_view code = text.substr(0, at);
    const std::string_view region = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    // The cast is needed because isdigit and islower are undefined for most negative values, which
    // a plain char can hold. An empty part passes, so the callers test for that themselves.
    const auto all = [](std::string_view part, int (*test)(int)) {
        return std::ranges::all_of(part, [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
    };
    if (code.empty() || code.size() > kMostCodeDigits || !all(code, isdigit)) return std::nullopt;
    if (at != std::string_view::npos &&
        (region.empty() || region.size() > kMostRegionLetters || !all(region, islower))) {
        return std::nullopt;
    }
    Platform::InviteData invite;
    invite.m_roomName = std::string(code);
    if (!region.empty()) invite.m_region = std::string(region);
    return invite;
}

std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv) {
    CommandLine options{.dataFolder = DefaultDataFolder()};
    CLI::App app("Orvex: cut and shoot thrown fruit, with a headset or with mouse and keyboard.", "orvex");
    app.set_version_flag("--version", "Orvex " ORVEX_VERSION);
    // The default shown in the help is read from the field at this call, so the folder has to be
    // set before it.
    app.add_option("--data-dir", options.dataFolder, "Where saves and settings are kept")->capture_default_str();
    app.add_option("--content", options.contentFolder, "Another folder in place of content/")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--check-content", options.checkContent, "Load every content file, report all faults and exit");
    app.add_option("--scene", options.scene, "Start with this scene of content/scenes");
    app.add_option("--quality", options.quality, "A quality level by name: Low, Medium or High");
    // One argument holds both numbers, as in 1920,1080, and the range applies to each alone.
    app.add_option("--size", options.size, "Width and height of the picture")
        ->delimiter(',')
        ->check(CLI::Range(16, 8192));
    CLI::Option* headless = app.add_flag("--headless", options.headless, "Run without a picture or sound");
    CLI::Option* screenshot = app.add_option("--screenshot", options.screenshot,
                                             "Run without a window, write the last frame as a PNG and exit")
                                  ->excludes(headless);
    CLI::Option* desktop =
        app.add_flag("--desktop", options.desktop, "Play with mouse and keyboard, even if there is a headset");
    // An exclusion holds in whichever order the two are given.
    app.add_flag("--headset", options.headset, "Play in a headset, or not at all")
        ->excludes(desktop, headless, screenshot);
    app.add_option("--frames", options.frames, "Exit after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--lobby", options.lobby, "The lobby of online play, ADDRESS:PORT")
        ->check([](const std::string& address) {
            // A check accepts with an empty string and refuses with a message. The settings object
            // is a temporary that serves to test the address.
            return engine::net::AppSettings().SetLobbyAddress(address) ? "" : "not an IPv4 ADDRESS:PORT";
        });
    app.add_option("--invite", options.invite, "Join a friend's private room: CODE, or CODE@REGION, as the invite says")
        ->check(
            [](const std::string& invite) { return ParseInvite(invite) ? "" : "not a room's CODE or CODE@REGION"; });
    app.add_option("--name", options.name, "The name that other players see, for this run")
        ->check([](const std::string& name) {
            return Platform::CleanPlayerName(name).empty() ? "not a name of 1 to 32 characters" : "";
        });
    // A network that delays, drops and duplicates on purpose, for trying online play: latency=MS,jitter=MS,loss=P,...
    app.add_option("--net-sim", options.netSim)->group("")->check([](const std::string& text) {
        std::string error;
        return engine::net::NetSimSettings::Parse(text, error) ? "" : error;
    });
#if defined(DEBUG_MENU) || defined(DEBUG_MENU_VERBOSE)
    app.add_flag("--auto-host", options.autoHost, "Start a local-network session once the game has loaded");
#endif
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version arrive here too: exit prints them and returns 0, but a nonzero code for
        // a real error.
        return app.exit(error);
    }
    return options;
}

}  // namespace orvex
