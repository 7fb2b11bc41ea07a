#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/prelude.h"
#include "engine/scene/component.h"
#include "engine/system/log.h"

namespace orvex {

/// Keeps the game's most recent log lines in memory, from whatever thread wrote them, and writes them to a file in
/// the data folder's "Recordings" folder on demand. Meant for developer controls.
class DebugRecorder : public Component {
    DECLARE_TYPE(DebugRecorder, Component);

public:
    /// Starts or stops hearing the log. Turning it on twice listens once.
    void ToggleLogRecording(bool isOn);
    /// Moves every kept line, oldest first, to a new "Log_yyyyMMdd_HH-mm-ss.txt". A file that cannot be written throws
    /// and keeps the lines.
    void SaveLogs();

    bool IsTrackingLogs() const { return m_isTrackingLogs; }
    /// How many lines are kept now. Any thread.
    int Count() const;

    int m_logRecordLength = 300;  ///< Lines kept; older ones are dropped.

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void HandleLog(engine::LogLevel level, std::string_view message);

    // The handler runs on the writer's thread while the save drains on the main one.
    mutable std::mutex m_logsMutex;
    std::deque<std::string> m_logs;
    std::unique_ptr<engine::LogListener> m_listener;
    bool m_isTrackingLogs = false;
    std::string m_dateTimeNow;  ///< The time stamp of the last save.
};

}  // namespace orvex
