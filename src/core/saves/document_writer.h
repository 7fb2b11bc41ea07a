#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/prelude.h"
#include "engine/system/worker_pool.h"

namespace orvex {

/// Writes files on a background thread, one at a time and in the order asked. A text that could not be written is kept
/// and tried again with every later write. Call it from one thread only.
class DocumentWriter {
public:
    /// `sender` is the class that its log lines name.
    explicit DocumentWriter(const std::type_info& sender) : m_sender(&sender) {}

    void Write(std::filesystem::path path, std::string text);

    /// The newest text for the path, written or not. Waits for the writes in progress.
    std::optional<std::string> Read(const std::filesystem::path& path);

    /// The file as it is now will not be overwritten until there is a copy of it, "NAME.1.bak" or the next free number.
    /// A symbolic link is copied as a link, and then replaced: what it leads to is neither read nor written.
    void KeepCopyBeforeOverwriting(std::filesystem::path path);

    /// Tries the failed writes again, and waits for all.
    void Flush();
    void WaitUntilIdle() { m_queue.WaitUntilIdle(); }

private:
    void WriteUnwritten();
    std::error_code WriteNow(const std::filesystem::path& path, const std::string& text);
    std::error_code KeepCopy(const std::filesystem::path& path) const;

    const std::type_info* m_sender;

    // These two belong to the queue's jobs, except while it is idle.
    std::map<std::filesystem::path, std::string> m_unwritten;
    std::set<std::filesystem::path> m_toKeep;

    WorkerPool m_workers;  ///< After what its jobs use, so that it joins them first.
    SerialQueue m_queue{m_workers};
};

}  // namespace orvex
