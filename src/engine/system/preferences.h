#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/system/json.h"

namespace engine {

class SerialQueue;
class WorkerPool;

/// Small values by key that outlast the run, kept in one JSON file. Main thread only.
///
/// A key that is absent, or holds a value of another type, reads as the fallback.
class Preferences {
public:
    /// Reads the file if there is one; a damaged one gives a warning and an empty store. With an empty path nothing is
    /// ever read or written.
    explicit Preferences(std::filesystem::path file);
    /// Saves. The pool of any write in the background has finished its jobs by then.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    /// Writes the file now if anything has changed, after any write that is still under way. A failure is logged, and
    /// the next call tries again.
    bool Save();
    /// The same, with the file written by a worker of `pool`, in order with the other such writes, so that the caller
    /// does not wait for the disk. A failure is logged when the pool delivers its results.
    void SaveInBackground(WorkerPool& pool);

private:
    struct Writes;

    void Set(std::string_view key, Json value);
    bool Write();

    std::filesystem::path m_file;
    Json m_values = Json::Object();
    bool m_changed = false;
    std::shared_ptr<Writes> m_writes;  ///< Shared with the workers, which say whether the last one failed.
    std::unique_ptr<SerialQueue> m_queue;
};

}  // namespace engine
