#pragma once

#include <filesystem>
#include <vector>

namespace engine {

/// The content folders of the running program, which lies in `build/PRESET/`: the hand-written `content/` (or
/// `authored`, if given) and the art generated beside the program.
std::vector<std::filesystem::path> DefaultContentFolders(const std::filesystem::path& authored = {});

}  // namespace engine
