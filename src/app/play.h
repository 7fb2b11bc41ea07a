#pragma once

namespace orvex {

struct CommandLine;

/// Runs the game in a window, without one, or for a screenshot, and gives the exit code.
int Play(const CommandLine& options);

}  // namespace orvex
