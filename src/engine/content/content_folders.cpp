/*
 * Finds the content folders from the program's own place on Linux: `/p/build/debug/game` gives
 * `/p/content` and `/p/build/debug/art`.
 */
#include "engine/content/content_folders.h"

namespace engine {

std::vector<std::filesystem::path> DefaultContentFolders(const std::filesystem::path& authored) {
    std::error_code ignored;
    const std::filesystem::path programFolder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    return {authored.empty() ? programFolder.parent_path().parent_path() / "content" : authored, programFolder / "art"};
}

}  // namespace engine
