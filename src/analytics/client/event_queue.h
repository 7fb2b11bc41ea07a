#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "analytics/client/client_log.h"
#include "analytics/client/wire_record.h"

namespace orvex::Tidewell::Analytics {

struct EventQueueItem {
    Analyticsevent analyticsEvent;
    int attempts = 0;    ///< Uploads that failed.
    DateTime eventDate;  ///< When it was queued.
    DateTime lastAttempt;

    static void Members(auto& self, auto member) {
        member("analyticsEvent", self.analyticsEvent);
        member("attempts", self.attempts);
        member("eventDate", self.eventDate);
        member("lastAttempt", self.lastAttempt);
    }
};

/// The events that wait to be sent, oldest first, and the file that keeps them between runs. One thread at a time.
class EventQueue {
public:
    static constexpr size_t kMaxPersistedQueueSize = 500;

    /// Loads the file. A missing or damaged one is replaced by an empty queue. With no file, the queue lives in memory.
    EventQueue(std::filesystem::path file, ClientLog log);

    size_t Size() const { return m_events.size(); }
    void Enqueue(EventQueueItem item);
    /// Takes the oldest `count` items, or all if there are fewer.
    std::vector<EventQueueItem> Dequeue(size_t count);

    /// Drops the oldest items beyond the cap.
    void Trim();
    /// Trims the queue and writes it, unless it is empty and the file is known to be so too.
    void PersistQueueData();

private:
    void CreateEmptyQueue();
    std::vector<EventQueueItem> LoadQueueData();

    std::filesystem::path m_file;
    ClientLog m_log;
    std::deque<EventQueueItem> m_events;
    bool m_emptyQueueOnLastWrite = false;
};

/// The events of one upload, which are in no queue while it runs.
struct EventBatch {
    int maxRetries = -1;  ///< Negative: no limit.
    std::vector<EventQueueItem> batchItems;

    static EventBatch FromEventQueue(size_t size, EventQueue& queue);

    /// The document to post.
    std::string EventsAsJSON() const;
    /// Counts the failed attempt and puts the items that may be tried again at the queue's tail.
    void RequeueBatchItems(EventQueue& queue);
};

}  // namespace orvex::Tidewell::Analytics
