/*
 * Keeps one JSON document in memory and mirrors it to a file. Set changes the document on the
 * calling thread and leaves a full copy for a background queue, where WriteLatest writes whichever
 * copy is newest. The mutex guards that copy but not the document, so Set and Read belong on one
 * thread.
 */
#include "platform/online/local_store.h"

#include <utility>

#include "engine/system/files.h"
#include "engine/system/log.h"
#include "engine/system/write_failures.h"

namespace orvex::Platform {

using engine::Json;

LocalStore::LocalStore(std::filesystem::path file) : m_file(std::move(file)) {
    if (m_file.empty() || !engine::FileExists(m_file)) return;
    m_document = Json::Parse(engine::ReadFile(m_file).value_or("")).value_or(Json());
    if (m_document.IsObject()) return;

    const std::string aside = m_file.string() + ".damaged";
    const bool kept = !engine::RenameFile(m_file, aside);
    engine::LogWarning("{} cannot be read{}", m_file.string(), kept ? " and is now " + aside : "");
}

LocalStore::~LocalStore() {
    // Queued writes must end first; the call after them then retries a copy whose write failed.
    m_writes.WaitUntilIdle();
    WriteLatest();
}

void LocalStore::Set(std::initializer_list<std::string_view> keys, Json value) {
    Json* place = &m_document;
    // Missing keys are created on the way down.
    for (const std::string_view key : keys) place = place->Contains(key) ? place->Find(key) : &place->Set(key, {});
    *place = std::move(value);

    if (m_file.empty()) return;
    const std::scoped_lock lock(m_mutex);
    m_unwritten = m_document;
    m_writes.Run([this] { WriteLatest(); });
}

void LocalStore::WriteLatest() {
    std::unique_lock lock(m_mutex);
    std::optional<Json> document = std::exchange(m_unwritten, std::nullopt);
    lock.unlock();
    if (!document) return;

    if (const std::error_code error = engine::WriteFile(m_file, document->Dump(Json::Layout::Indented))) {
        engine::ReportWriteFailure(error, fmt::format("Cannot write {}: {}", m_file.string(), error.message()));
        lock.lock();
        // A newer copy left by Set during the failed write wins over this one.
        if (!m_unwritten) m_unwritten = std::move(document);  // To be tried again at exit.
    }
}

}  // namespace orvex::Platform
