#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex::Analytics {

/// Sends the queued events once none has come for a while, and when the application pauses or quits.
class AnalyticsQueueFlusher : public Component {
    DECLARE_TYPE(AnalyticsQueueFlusher, Component);

public:
    void FlushNow();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { FlushNow(); }
    void OnEventEmitted() { m_flushTimer = m_flushTimeout; }

    float m_flushTimeout = 5;  ///< Unscaled seconds.
    float m_flushTimer = 0;    ///< No flush is due while it is 0 or less.
};

}  // namespace orvex::Analytics
