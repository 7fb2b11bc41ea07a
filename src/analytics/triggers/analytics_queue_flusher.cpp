/*
 * Flushes the analytics queue after a quiet spell, with each emitted event restarting the
 * countdown. With the default 5 seconds, events at 0 and 3 are flushed together at about 8.
 */
#include "analytics/triggers/analytics_queue_flusher.h"

#include "analytics/analytics_service.h"

namespace orvex::Analytics {

DESCRIBE_TYPE(AnalyticsQueueFlusher) {
    FIELD(m_flushTimeout);
    OPERATION(FlushNow);
    type.SetOrder(1000);  // After those who report the pause or the quit.
}

void AnalyticsQueueFlusher::FlushNow() {
    AnalyticsService::FlushQueue();
    // Cancels a pending countdown, so an early flush is not followed by a needless second one.
    m_flushTimer = 0;
}

void AnalyticsQueueFlusher::OnCreate() {
    Owner().Persist();
    AnalyticsService::OnEventEmitted->Subscribe(this, &AnalyticsQueueFlusher::OnEventEmitted);
}

void AnalyticsQueueFlusher::OnFrame() {
    if (m_flushTimer <= 0) return;
    m_flushTimer -= Time::UnscaledDelta();
    if (m_flushTimer <= 0) FlushNow();
}

void AnalyticsQueueFlusher::OnApplicationPause(bool paused) {
    if (paused) FlushNow();
}

}  // namespace orvex::Analytics
