/*
 * Picks the default data folder from the environment, with the working directory as the last
 * resort.
 */
#include "app/paths.h"

#include <cstdlib>

namespace orvex {

std::filesystem::path DefaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // XDG paths must be absolute, so a relative or empty one is passed over.
    if (data && *data == '/') return std::filesystem::path(data) / "orvex";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/orvex";
}

}  // namespace orvex
