#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "analytics/client/event_queue.h"
#include "engine/http/http_transport.h"
#include "engine/system/worker_pool.h"

namespace orvex::Tidewell::Analytics {

/// Owns the event queue and empties it to the endpoint, all in the background. No call but `WaitUntilIdle` blocks.
///
/// Whatever touches the event queue or its file is a job of one serial queue, which is both the lock and the order.
class EventEmitter {
public:
    /// With an empty `url` nothing is ever posted.
    EventEmitter(std::filesystem::path queueFile, std::string url, ClientLog log);
    /// Gives running uploads a moment, then writes whatever has not been sent to the file.
    ~EventEmitter();

    /// Queues the item, and sends the oldest `batchSize` once there are that many.
    void Add(EventQueueItem item, int batchSize);
    /// Sends one batch, unless fewer than `minBatchSize` items are queued. A `maxBatchSize` below 1 is no limit.
    void Flush(int minBatchSize, int maxBatchSize);

    /// Blocks until everything asked for so far is done, but waits at most `timeout` seconds for the server.
    void WaitUntilIdle(float timeout);

private:
    void EmitBatch(int minBatchSize, int maxBatchSize);
    void OnUploadEnded(EventBatch& batch, const engine::HttpResponse& response);

    std::string m_endpointUrl;
    ClientLog m_log;
    /// Made by the first job, which reads the queue file: a full one takes milliseconds, which no frame can spare.
    std::optional<EventQueue> m_queue;
    /// After a failure the queue stays full, so without this every further event would start another attempt.
    size_t m_addedSinceFailure = std::numeric_limits<int>::max();
    engine::WorkerPool m_pool;
    engine::SerialQueue m_jobs{m_pool};
    std::unique_ptr<engine::HttpTransport> m_apiClient = std::make_unique<engine::HttpTransport>();
};

}  // namespace orvex::Tidewell::Analytics
