#pragma once

#include <filesystem>
#include <variant>

namespace orvex {

struct CommandLine {
    std::filesystem::path dataFolder;
    /// Empty for the game's own.
    std::filesystem::path contentFolder;
    bool checkContent = false;
};

/// Gives the exit code instead when the arguments ask for help or the version, or are wrong.
std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv);

}  // namespace orvex
