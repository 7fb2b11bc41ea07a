/*
 * Keeps waiting events in memory and mirrors them to a JSON file on request. Loading reports every
 * failure as a RecordError, which LoadQueueData answers with an empty queue. A batch moves its
 * items out of the queue for an upload, and RequeueBatchItems moves them back after a failure.
 */
#include "analytics/client/event_queue.h"

#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/system/files.h"

namespace orvex::Tidewell::Analytics {
namespace {

using engine::Json;

// All or nothing: one item that cannot be read throws and discards the others too.
std::vector<EventQueueItem> ReadItems(const std::filesystem::path& file) {
    std::error_code readError;
    const std::optional<std::string> text = engine::ReadFile(file, &readError);
    if (!text) throw RecordError(readError.message());
    engine::JsonError parseError;
    const std::optional<Json> json = Json::Parse(*text, &parseError);
    if (!json) throw RecordError(parseError.ToString());

    std::vector<EventQueueItem> items;
    ReadRecord(*json, items);
    return items;
}

void MarkQueueItemForRetry(EventQueueItem& item) {
    // Stops at the largest int, since going past it would be undefined behaviour.
    if (item.attempts < std::numeric_limits<int>::max()) ++item.attempts;
    item.lastAttempt = DateTime::Now(DateTime::Zone::Utc);
}

}  // namespace

EventQueue::EventQueue(std::filesystem::path file, ClientLog log) : m_file(std::move(file)), m_log(log) {
    if (m_file.empty()) return;
    m_log.Log("Checking for the file on Device");
    if (!engine::FileExists(m_file)) {
        m_log.Log("Creating the file on Device");
        CreateEmptyQueue();
    }
    m_log.Log("Loading Event queue data");
    // Nothing is trimmed here; a longer file is cut by the next Trim.
    for (EventQueueItem& item : LoadQueueData()) Enqueue(std::move(item));
}

void EventQueue::Enqueue(EventQueueItem item) { m_events.push_back(std::move(item)); }

std::vector<EventQueueItem> EventQueue::Dequeue(size_t count) {
    std::vector<EventQueueItem> items;
    for (; items.size() < count && !m_events.empty(); m_events.pop_front())
        items.push_back(std::move(m_events.front()));
    return items;
}

void EventQueue::Trim() {
    while (m_events.size() > kMaxPersistedQueueSize) m_events.pop_front();
}

void EventQueue::PersistQueueData() {
    if (m_events.empty() && m_emptyQueueOnLastWrite) return;
    // Comes before the check for a file, so a queue that lives in memory is capped too.
    Trim();
    if (m_file.empty()) return;
    Json items = Json::Array();
    for (const EventQueueItem& item : m_events) items.Append(WriteRecord(item));

    if (const std::error_code error = engine::WriteFile(m_file, items.Dump())) {
        m_log.Log("Could not write events to disk deleting possible invalid Json: " + error.message(), true);
        // Only the file is emptied. The events stay in memory, and the next call tries to write
        // them again.
        CreateEmptyQueue();
    } else {
        m_emptyQueueOnLastWrite = m_events.empty();
    }
}

// An error code converts to true on failure, so the flag is set only if the file now really holds
// an empty array.
void EventQueue::CreateEmptyQueue() { m_emptyQueueOnLastWrite = !engine::WriteFile(m_file, "[]"); }

std::vector<EventQueueItem> EventQueue::LoadQueueData() {
    try {
        return ReadItems(m_file);
    } catch (const RecordError& error) {
        m_log.Log(
            fmt::format("Could not load events from disk probably invalid Json therefore deleting it:{}", error.what()),
            true);
        CreateEmptyQueue();
        return {};
    }
}

EventBatch EventBatch::FromEventQueue(size_t size, EventQueue& queue) { return {.batchItems = queue.Dequeue(size)}; }

std::string EventBatch::EventsAsJSON() const {
    Json document;
    Json& events = document.Set("events", Json::Array());
    // Sends the event alone, without the attempts and dates of its queue item. Dates go as clock
    // text, which has no fraction or zone, while the queue file keeps both.
    for (const EventQueueItem& item : batchItems) events.Append(WriteRecord(item.analyticsEvent, DateFormat::Clock));
    return document.Dump();
}

void EventBatch::RequeueBatchItems(EventQueue& queue) {
    // Empties the batch first, so a second call would put nothing back.
    for (EventQueueItem& item : std::exchange(batchItems, {})) {
        MarkQueueItemForRetry(item);
        // With maxRetries 3, an item returns after its first three failures and is dropped after
        // the fourth.
        if (maxRetries < 0 || item.attempts <= maxRetries) queue.Enqueue(std::move(item));
    }
}

}  // namespace orvex::Tidewell::Analytics
