#pragma once

#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/system/json.h"
#include "engine/system/worker_pool.h"

namespace orvex::Platform {

/// The one JSON document in which the local services keep everything. Names and ids are keys in it, never paths.
class LocalStore {
public:
    /// A file that cannot be read is set aside as "<name>.damaged", and the store starts empty. With no file, it keeps
    /// the document in memory only.
    explicit LocalStore(std::filesystem::path file);
    /// Finishes writing.
    ~LocalStore();

    const engine::Json& Read() const { return m_document; }

    /// Sets the value at a path of keys, and writes the file in the background.
    void Set(std::initializer_list<std::string_view> keys, engine::Json value);

private:
    void WriteLatest();

    std::filesystem::path m_file;
    engine::Json m_document;
    std::mutex m_mutex;
    std::optional<engine::Json> m_unwritten;  ///< Guarded by the mutex. Quick changes share one write.
    engine::WorkerPool m_pool;
    engine::SerialQueue m_writes{m_pool};
};

}  // namespace orvex::Platform
