#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// File access for any thread. Nothing here throws or logs. A returned `std::error_code` is true on failure:
//
//     if (const std::error_code error = WriteFile(path, text)) LogError("{}: {}", path.string(), error.message());

namespace engine {

/// The most that `ReadFile` reads.
constexpr std::size_t kMaxReadBytes = std::size_t{1} << 28;

/// The bytes of a regular file, or nothing. For an absent file `error` equals `std::errc::no_such_file_or_directory`;
/// for a pipe, a device or a socket `std::errc::invalid_argument`; for one over `kMaxReadBytes`
/// `std::errc::file_too_large`. It never waits for a writer.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::error_code* error = nullptr);

/// Replaces the file, making its folder if need be. After a failure, a crash or a power cut the file holds either all
/// the old bytes or all the new ones.
[[nodiscard]] std::error_code WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// Removes the temporary files that `WriteFile` left beside the folder's files of that extension (".json") when its
/// process was killed. Those of the last minute stay, since another process may be writing them.
void RemoveAbandonedWrites(const std::filesystem::path& folder, std::string_view extension);

/// Replaces whatever is at `to`.
[[nodiscard]] std::error_code RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// Makes `copy` a symbolic link to where `link` leads, without following either. The step is `Create`.
[[nodiscard]] std::error_code CopyLink(const std::filesystem::path& link, const std::filesystem::path& copy);

/// Removing an absent file succeeds.
[[nodiscard]] std::error_code RemoveFile(const std::filesystem::path& path);

/// Makes the folders above it too. Making one that exists succeeds.
[[nodiscard]] std::error_code CreateFolder(const std::filesystem::path& path);

/// Removes the folder with all that is in it. Removing an absent one succeeds.
[[nodiscard]] std::error_code RemoveFolder(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);

enum class Subfolders { Skip, Include };

/// The files in a folder, sorted, each beginning with `folder`. An absent folder has none.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                             Subfolders subfolders = Subfolders::Skip);

/// The steps that can fail. `WriteFile` takes `CreateFolder`, `Create`, `Write`, `Sync` and `Rename`, in that order.
enum class FileStep { Read, CreateFolder, Create, Write, Sync, Rename, Remove };

/// While it lives, it is asked before every step on every thread, and the step fails with an I/O error if it answers
/// true. It is asked on one thread at a time, and only one may exist at a time.
class FileFaultInjector {
public:
    /// `path` is the file that the caller named, not a temporary one.
    using Predicate = std::function<bool(FileStep step, const std::filesystem::path& path)>;

    explicit FileFaultInjector(Predicate shouldFail);
    /// Fails the `n`th step from now, counted from 1, and no other.
    explicit FileFaultInjector(int n);
    ~FileFaultInjector();
    FileFaultInjector(const FileFaultInjector&) = delete;
    FileFaultInjector& operator=(const FileFaultInjector&) = delete;

    /// Whether a step has been failed: a loop over `n` ends when none was.
    bool HasFired() const;
};

}  // namespace engine
