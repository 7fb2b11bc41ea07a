/*
 * Queues texts per path and writes them in background jobs, holding on to each text until its
 * write succeeds. Jobs share the map of unwritten texts and the set of files to be copied first,
 * so the calling thread waits for the queue to be idle before it touches either.
 */
#include "core/saves/document_writer.h"

#include "core/logging/logging.h"
#include "engine/system/files.h"
#include "engine/system/write_failures.h"

namespace orvex {
namespace {

/// Whether nothing at all is there, not even a link that leads nowhere.
bool IsFree(const std::filesystem::path& path) {
    // Taking the error code keeps a missing file from throwing.
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}

std::filesystem::path FreeCopyName(const std::filesystem::path& path) {
    for (int number = 1;; ++number) {
        // For "a.json", with "a.json.1.bak" taken, this gives "a.json.2.bak".
        std::filesystem::path name = fmt::format("{}.{}.bak", path.string(), number);
        if (IsFree(name)) return name;
    }
}

}  // namespace

void DocumentWriter::Write(std::filesystem::path path, std::string text) {
    m_queue.Run([this, path = std::move(path), text = std::move(text)] {
        // Replaces an older text that failed for the same path, so a retry can't bring stale
        // contents back.
        m_unwritten[path] = text;
        WriteUnwritten();
    });
}

std::optional<std::string> DocumentWriter::Read(const std::filesystem::path& path) {
    WaitUntilIdle();
    // A text still waiting is newer than the file, so it goes first.
    const auto unwritten = m_unwritten.find(path);
    return unwritten == m_unwritten.end() ? ReadFile(path) : unwritten->second;
}

void DocumentWriter::KeepCopyBeforeOverwriting(std::filesystem::path path) {
    // Writes asked for earlier finish first, so the copy will hold what they left.
    WaitUntilIdle();
    m_toKeep.insert(std::move(path));
}

void DocumentWriter::Flush() {
    WaitUntilIdle();
    // The queue is idle now, so this can run on the calling thread.
    WriteUnwritten();
}

void DocumentWriter::WriteUnwritten() {
    // Returning true drops the text; a failed one stays for the next pass.
    std::erase_if(m_unwritten, [this](const auto& document) {
        const auto& [path, text] = document;
        const std::error_code error = WriteNow(path, text);
        if (!error) return true;
        const std::string line = fmt::format("Could not save file:\n{}: {}", path.string(), error.message());
        ReportWriteFailure(error, Logging::FormatMessage(line, *m_sender));
        return false;
    });
}

std::error_code DocumentWriter::WriteNow(const std::filesystem::path& path, const std::string& text) {
    if (m_toKeep.contains(path)) {
        // If the copy fails, the file is left alone and stays marked, and the text waits for
        // another try.
        if (const std::error_code error = KeepCopy(path)) return error;
        m_toKeep.erase(path);
    }
    return WriteFile(path, text);
}

std::error_code DocumentWriter::KeepCopy(const std::filesystem::path& path) const {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
    // With neither a file nor a link there, nothing needs a copy, and the write goes ahead.
    if (type != std::filesystem::file_type::symlink && type != std::filesystem::file_type::regular) return {};

    const std::filesystem::path copy = FreeCopyName(path);
    if (type == std::filesystem::file_type::symlink) {
        error = CopyLink(path, copy);
    } else if (const std::optional<std::string> original = ReadFile(path, &error)) {
        error = WriteFile(copy, *original);
    } else if (error == std::errc::file_too_large) {
        // Too large to be read, so nothing of it can be lost by moving it aside before it is replaced.
        error = RenameFile(path, copy);
    }
    if (!error)
        Logging::LogAlways(fmt::format("Kept a copy of a save that could not be used as it was: {}", copy.string()),
                           *m_sender);
    return error;
}

}  // namespace orvex
