/*
 * Reads, replaces, lists and removes files. The steps that `FileStep` names ask `InjectedFault`
 * first and return its error instead of touching the disk. `WriteFile` fills a temporary file
 * beside the target, syncs it and renames it over the target, so a reader of the path meets old or
 * new bytes, not a mixture. The single `Faults` record, shared by all threads under its mutex,
 * links a live `FileFaultInjector` to those checks.
 */
#include "engine/system/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Begins the last extension of a temporary name, which is how `RemoveAbandonedWrites` knows one.
// It must hold no second dot, or `extension()` would return only the part from that dot on.
constexpr std::string_view kTemporaryMark = ".tmp-";

struct Faults {
    std::mutex mutex;
    FileFaultInjector::Predicate shouldFail;
    bool fired = false;
};

Faults& TheFaults() {
    static Faults faults;
    return faults;
}

// The predicate runs with the mutex held, which lets it keep a count without a lock of its own,
// but it must not call a function that takes a step itself, as that would lock the mutex twice.
std::error_code InjectedFault(FileStep step, const fs::path& path) {
    Faults& faults = TheFaults();
    const std::scoped_lock lock(faults.mutex);
    if (!faults.shouldFail || !faults.shouldFail(step, path)) return {};
    faults.fired = true;
    return std::make_error_code(std::errc::io_error);
}

// Call this directly after the failed call. In a `return` it reads `errno` before a `Descriptor`
// is destroyed, whose `close` could change it.
std::error_code LastError() { return {errno, std::generic_category()}; }

/// Closes its file when it goes.
class Descriptor {
public:
    explicit Descriptor(int number) : m_number(number) {}
    ~Descriptor() {
        if (IsOpen()) close(m_number);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return m_number >= 0; }
    int Number() const { return m_number; }

private:
    int m_number;
};

/// Only a regular file is read: a pipe or a device could block for ever or never end.
std::error_code CheckRegular(const Descriptor& file) {
    struct stat status{};
    // Asks about the open descriptor, not the path, so the answer holds for the file that is then
    // read even if the path is replaced meanwhile.
    if (fstat(file.Number(), &status) != 0) return LastError();
    if (S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(status.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    if (status.st_size > static_cast<off_t>(kMaxReadBytes)) return std::make_error_code(std::errc::file_too_large);
    return {};
}

std::error_code ReadAll(const fs::path& path, std::string& bytes) {
    if (const std::error_code error = InjectedFault(FileStep::Read, path)) return error;
    // Without blocking, or opening a pipe would wait for a writer.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen()) return LastError();
    if (const std::error_code error = CheckRegular(file)) return error;
    std::array<char, 1 << 16> chunk;
    // A count of 0 is the end of the file and ends the loop; -1 with `EINTR` is only an
    // interrupted call and is tried again.
    while (const ssize_t count = read(file.Number(), chunk.data(), chunk.size())) {
        if (count < 0 && errno != EINTR) return LastError();
        if (count > 0) bytes.append(chunk.data(), count);
        // The file may be growing as it is read.
        if (bytes.size() > kMaxReadBytes) return std::make_error_code(std::errc::file_too_large);
    }
    return {};
}

std::error_code WriteAndSync(const Descriptor& file, const fs::path& path, std::string_view bytes) {
    if (const std::error_code error = InjectedFault(FileStep::Write, path)) return error;
    while (!bytes.empty()) {
        const ssize_t count = write(file.Number(), bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) return LastError();
        // `write` may take only part: of 10 bytes with 4 taken, the last 6 go round again.
        if (count > 0) bytes.remove_prefix(count);
    }
    if (const std::error_code error = InjectedFault(FileStep::Sync, path)) return error;
    return fsync(file.Number()) == 0 ? std::error_code() : LastError();
}

/// Makes a rename last. Some file systems refuse, and the new file is whole either way, so failure is no error.
void SyncFolder(const fs::path& folder) {
    const Descriptor file(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (file.IsOpen()) fsync(file.Number());
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path, std::error_code* error) {
    std::string bytes;
    const std::error_code outcome = ReadAll(path, bytes);
    if (error) *error = outcome;
    if (outcome) return std::nullopt;
    return bytes;
}

std::error_code WriteFile(const fs::path& path, std::string_view bytes) {
    // A bare `a.json` has no parent path, so its folder is the current one.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (const std::error_code error = CreateFolder(folder)) return error;
    if (const std::error_code error = InjectedFault(FileStep::Create, path)) return error;

    // A name of its own, so that two writers of one file cannot mix their bytes.
    std::string temporary = path.string().append(kTemporaryMark).append("XXXXXX");
    const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.IsOpen()) return LastError();

    std::error_code error = WriteAndSync(file, path, bytes);
    // Only synced bytes are given the real name. Renaming earlier could leave that name on an
    // empty or partial file after a power cut.
    if (!error) error = RenameFile(temporary, path);
    if (error) {
        unlink(temporary.c_str());
        return error;
    }
    SyncFolder(folder);
    return {};
}

void RemoveAbandonedWrites(const fs::path& folder, std::string_view extension) {
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (const fs::path& file : ListFiles(folder)) {
        // For `a.json.tmp-x1Y2z3` the extension is `.tmp-x1Y2z3`, and the stem `a.json` has the
        // extension `.json`.
        if (!file.extension().string().starts_with(kTemporaryMark) || file.stem().extension() != extension) continue;
        std::error_code error;
        // A failed `last_write_time` returns the earliest time, which would pass as old, hence the
        // check of `error`.
        if (fs::last_write_time(file, error) < longAgo && !error) fs::remove(file, error);
    }
}

std::error_code RenameFile(const fs::path& from, const fs::path& to) {
    std::error_code error = InjectedFault(FileStep::Rename, to);
    if (!error) fs::rename(from, to, error);
    return error;
}

std::error_code CopyLink(const fs::path& link, const fs::path& copy) {
    std::error_code error = InjectedFault(FileStep::Create, copy);
    if (!error) fs::copy_symlink(link, copy, error);
    return error;
}

std::error_code RemoveFile(const fs::path& path) {
    std::error_code error = InjectedFault(FileStep::Remove, path);
    if (!error) fs::remove(path, error);
    return error;
}

std::error_code CreateFolder(const fs::path& path) {
    std::error_code error = InjectedFault(FileStep::CreateFolder, path);
    if (!error) fs::create_directories(path, error);
    return error;
}

std::error_code RemoveFolder(const fs::path& path) {
    std::error_code error = InjectedFault(FileStep::Remove, path);
    if (!error) fs::remove_all(path, error);
    return error;
}

bool FileExists(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool FolderExists(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::vector<fs::path> ListFiles(const fs::path& folder, Subfolders subfolders) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    // An error, such as an absent folder, ends the walk with the files found so far.
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        // Needed at each entry, since moving on turns recursion back on.
        if (subfolders == Subfolders::Skip) entry.disable_recursion_pending();
        if (FileExists(entry->path())) files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

FileFaultInjector::FileFaultInjector(Predicate shouldFail) {
    const std::scoped_lock lock(TheFaults().mutex);
    TheFaults().shouldFail = std::move(shouldFail);
    TheFaults().fired = false;
}

// The lambda counts down its own copy: with `n` = 2 the steps give 1, 0, -1, so only the second
// fails.
FileFaultInjector::FileFaultInjector(int n)
    : FileFaultInjector([n](FileStep, const fs::path&) mutable { return --n == 0; }) {}

// Waits for a predicate that is running on another thread, so what it refers to can be destroyed
// afterwards.
FileFaultInjector::~FileFaultInjector() {
    const std::scoped_lock lock(TheFaults().mutex);
    TheFaults().shouldFail = nullptr;
}

bool FileFaultInjector::HasFired() const {
    const std::scoped_lock lock(TheFaults().mutex);
    return TheFaults().fired;
}

}  // namespace engine
