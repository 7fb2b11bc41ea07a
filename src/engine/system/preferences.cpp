/*
 * Keeps the preferences in memory as one JSON object, read in the constructor and written back
 * whole. `Set` and `DeleteKey` note changes in `m_changed`. `Save` and the destructor write on the
 * calling thread through `Write`, while `SaveInBackground` hands a finished text to a serial
 * queue. A failed background write comes back through `lastFailed`, which `Write` turns into a
 * change again.
 */
#include "engine/system/preferences.h"

#include <atomic>

#include "engine/system/files.h"
#include "engine/system/log.h"
#include "engine/system/worker_pool.h"
#include "engine/system/write_failures.h"

namespace engine {
namespace {

void ReportSaveFailure(std::error_code error, const std::filesystem::path& file) {
    ReportWriteFailure(error, fmt::format("Cannot save the preferences to {}: {}", file.string(), error.message()));
}

}  // namespace

/// What the background writes tell the main thread.
struct Preferences::Writes {
    std::atomic<bool> lastFailed = false;
};

Preferences::Preferences(std::filesystem::path file) : m_file(std::move(file)) {
    if (!FileExists(m_file)) return;
    // A file that cannot be read counts as empty text, which is not JSON and so ends in the
    // warning below.
    std::optional<Json> values = Json::Parse(ReadFile(m_file).value_or(""));
    if (values && values->IsObject()) {
        m_values = std::move(*values);
    } else {
        LogWarning("Ignoring the preferences in {}, which cannot be read", m_file.string());
    }
}

Preferences::~Preferences() {
    m_queue.reset();
    Write();
}

bool Preferences::HasKey(std::string_view key) const { return m_values.Contains(key); }

int Preferences::GetInt(std::string_view key, int fallback) const { return m_values[key].AsInt(fallback); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Json& value = m_values[key];
    return value.IsText() ? value.AsText() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, value); }

// Or-ed in, so that erasing an absent key does not forget an earlier change.
void Preferences::DeleteKey(std::string_view key) { m_changed |= m_values.Erase(key); }

bool Preferences::Save() {
    // Otherwise an older text still in the queue could land on top of this one, and `lastFailed`
    // would not be final.
    if (m_queue) m_queue->WaitUntilIdle();
    return Write();
}

bool Preferences::Write() {
    // A write in the background that failed left the file behind the values.
    if (m_writes && m_writes->lastFailed.exchange(false)) m_changed = true;
    if (!m_changed || m_file.empty()) return true;
    if (const std::error_code error = WriteFile(m_file, m_values.Dump(Json::Layout::Indented))) {
        ReportSaveFailure(error, m_file);
        return false;
    }
    m_changed = false;
    return true;
}

void Preferences::SaveInBackground(WorkerPool& pool) {
    if (!m_changed || m_file.empty()) return;
    // Made at the first use, and bound to that call's pool from then on.
    if (!m_queue) {
        m_writes = std::make_shared<Writes>();
        m_queue = std::make_unique<SerialQueue>(pool);
    }
    // Cleared at the handover, not on completion, so that a change made during the write counts as
    // new.
    m_changed = false;
    auto error = std::make_shared<std::error_code>();
    // The text is made here, on the main thread, so the worker never touches `m_values`. The job
    // fills `error` before the completion reads it.
    m_queue->Run(
        [writes = m_writes, error, file = m_file, text = m_values.Dump(Json::Layout::Indented)] {
            *error = WriteFile(file, text);
            writes->lastFailed = static_cast<bool>(*error);
        },
        [error, file = m_file] {
            if (*error) ReportSaveFailure(*error, file);
        });
}

void Preferences::Set(std::string_view key, Json value) {
    // Storing an equal value causes no write.
    if (m_values[key] == value) return;
    m_values.Set(key, std::move(value));
    m_changed = true;
}

}  // namespace engine
