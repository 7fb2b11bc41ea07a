#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/invite_data.h"

namespace orvex {

struct CommandLine {
    std::filesystem::path dataFolder;
    /// Empty for the game's own.
    std::filesystem::path contentFolder;
    bool checkContent = false;
    /// Empty for the project's first scene.
    std::string scene;
    /// Empty to choose by the graphics card.
    std::string quality;
    std::array<int, 2> size{1280, 720};
    /// With neither, a headset is used if there is one.
    bool desktop = false;
    bool headset = false;
    bool headless = false;
    std::filesystem::path screenshot;
    std::optional<int> frames;
    /// Empty for the lobby on this machine, or the one that the game starts when there is none.
    std::string lobby;
    /// A friend's private room to join, as its invite panel gives it: CODE, or CODE@REGION.
    std::string invite;
    /// The name that others see; empty for the one of the settings or the machine's account.
    std::string name;
    /// How a network that misbehaves on purpose misbehaves, for a session that this game hosts.
    std::string netSim;
    /// For developers, in builds with the developer menu: come online by oneself once the game has loaded.
    bool autoHost = false;
};

/// The invite of an `--invite` value, without a version; nothing when it names no room.
std::optional<Platform::InviteData> ParseInvite(std::string_view text);

/// Gives the exit code instead when the arguments ask for help or the version, or are wrong.
std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv);

}  // namespace orvex
