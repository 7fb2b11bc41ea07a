/*
 * Carries events from the queue to the endpoint and back again if an upload fails. Public calls
 * only post jobs; EmitBatch takes a batch off the queue and sends it, and the response returns as
 * another job, OnUploadEnded. The queue file is written when an upload ends and on destruction,
 * not when an event is added.
 */
#include "analytics/client/event_emitter.h"

#include <utility>

namespace orvex::Tidewell::Analytics {
namespace {

/// Seconds that quitting may wait for the server.
constexpr float kExitTimeout = 2;

// Other failures, such as a 400, would fail again in the same way, so their events are dropped.
bool IsWorthRetrying(const engine::HttpResponse& response) { return response.status == 0 || response.status >= 500; }

}  // namespace

EventEmitter::EventEmitter(std::filesystem::path queueFile, std::string url, ClientLog log)
    : m_endpointUrl(std::move(url)), m_log(log) {
    // Runs before any other job, so later ones can use m_queue without checking that it exists.
    m_jobs.Run([this, file = std::move(queueFile)]() mutable { m_queue.emplace(std::move(file), m_log); });
}

EventEmitter::~EventEmitter() {
    WaitUntilIdle(kExitTimeout);
    m_apiClient.reset();  // Fails the uploads that are left, which puts their events back.
    // The failed uploads post OnUploadEnded jobs, which must finish before the last write. They do
    // not use m_apiClient, which is gone by now.
    m_jobs.WaitUntilIdle();
    m_queue->PersistQueueData();
}

void EventEmitter::Add(EventQueueItem item, int batchSize) {
    m_jobs.Run([this, item = std::move(item), batchSize]() mutable {
        m_queue->Enqueue(std::move(item));
        m_queue->Trim();
        // The counter starts so high that the first event passes, and EmitBatch then decides by
        // queue size. After a failure it restarts at 0, so a batch size of 10 means ten more
        // events before the next attempt.
        if (std::cmp_greater_equal(++m_addedSinceFailure, batchSize)) EmitBatch(batchSize, batchSize);
    });
}

void EventEmitter::Flush(int minBatchSize, int maxBatchSize) {
    m_jobs.Run([this, minBatchSize, maxBatchSize] { EmitBatch(minBatchSize, maxBatchSize); });
}

void EventEmitter::WaitUntilIdle(float timeout) {
    // The first wait lets pending jobs start their uploads, the second waits for the responses,
    // and the third for the jobs that those responses post.
    m_jobs.WaitUntilIdle();
    m_apiClient->WaitUntilIdle(timeout);
    m_jobs.WaitUntilIdle();
}

void EventEmitter::EmitBatch(int minBatchSize, int maxBatchSize) {
    if (m_endpointUrl.empty() || m_queue->Size() == 0 || std::cmp_less(m_queue->Size(), minBatchSize)) return;
    const size_t size = maxBatchSize >= 1 ? maxBatchSize : m_queue->Size();
    // Dequeuing now keeps a second batch from sending the same events. The callback and its job
    // share ownership, which keeps the batch alive until the upload has been handled.
    const auto batch = std::make_shared<EventBatch>(EventBatch::FromEventQueue(size, *m_queue));
    m_apiClient->Send({.method = engine::HttpMethod::Post, .url = m_endpointUrl, .json = batch->EventsAsJSON()},
                      [this, batch](const engine::HttpResponse& response) {
                          // Goes back to the serial queue, because the event queue must not be
                          // touched from the callback itself.
                          m_jobs.Run([this, batch, response] { OnUploadEnded(*batch, response); });
                      });
}

void EventEmitter::OnUploadEnded(EventBatch& batch, const engine::HttpResponse& response) {
    if (IsWorthRetrying(response)) {
        m_log.Log("[EventEmitter] error:" + response.error, true);
        batch.RequeueBatchItems(*m_queue);
        m_addedSinceFailure = 0;
    } else if (!response.Succeeded()) {
        engine::LogWarning("The analytics server refused {} events: {}", batch.batchItems.size(), response.error);
    }
    m_queue->PersistQueueData();
}

}  // namespace orvex::Tidewell::Analytics
