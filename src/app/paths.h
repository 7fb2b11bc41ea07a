#pragma once

#include <filesystem>

namespace orvex {

/// Where saves and preferences go unless the command line says otherwise: `orvex` under the XDG data folder.
std::filesystem::path DefaultDataFolder();

}  // namespace orvex
