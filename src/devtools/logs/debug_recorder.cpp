/*
 * Hears the game's log through a listener, formats the lines and keeps the latest ones in a queue
 * that a save empties into a text file. Lines can arrive on any thread, so the queue is touched
 * only under `m_logsMutex`, and the lock is held briefly, outside formatting and file writing. The
 * listener exists only while recording is on, and stopping it leaves the kept lines in place for a
 * later save.
 */
#include "devtools/logs/debug_recorder.h"

#include <ctime>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "core/logging/logging.h"
#include "engine/scene/runtime.h"

namespace orvex {
namespace {

/// The current local time, formatted for `strftime`.
std::string LocalTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form is needed because log lines are stamped on whichever thread wrote them.
    localtime_r(&now, &local);
    char text[64];
    // `strftime` returns the length it wrote, or 0 if the result does not fit in the buffer, which
    // gives an empty string.
    return {text, std::strftime(text, sizeof text, format, &local)};
}

std::string_view TypeName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "Error";
        case LogLevel::Warning: return "Warning";
        default: return "Log";
    }
}

}  // namespace

DESCRIBE_TYPE(DebugRecorder) {
    FIELD(m_logRecordLength);
    OPERATION(ToggleLogRecording);
    OPERATION(SaveLogs);
}

void DebugRecorder::OnStart() {
    const std::scoped_lock lock(m_logsMutex);
    m_logs.clear();
}

void DebugRecorder::ToggleLogRecording(bool isOn) {
    // A second "on" keeps the existing listener instead of replacing it.
    if (isOn && !m_isTrackingLogs) {
        m_listener = std::make_unique<LogListener>(
            [this](LogLevel level, std::string_view message) { HandleLog(level, message); });
    } else if (!isOn) {
        m_listener.reset();
    }
    m_isTrackingLogs = isOn;
}

// The listener's callback holds `this`, so it has to go before the object does.
void DebugRecorder::OnDestroy() { m_listener.reset(); }

void DebugRecorder::OnApplicationQuit() { m_listener.reset(); }

void DebugRecorder::HandleLog(LogLevel level, std::string_view message) {
    // The engine keeps no stack traces, so that part of the entry is empty.
    std::string entry = fmt::format("({}) [{}] - {} \n ", LocalTime("%H-%M-%S"), TypeName(level), message);
    const std::scoped_lock lock(m_logsMutex);
    // Adding first and trimming afterwards means that with a length of 300 the 301st line pushes
    // out the oldest. A negative length counts as 0 and keeps nothing; cast directly, it would
    // become a huge limit.
    m_logs.push_back(std::move(entry));
    while (m_logs.size() > static_cast<size_t>(std::max(m_logRecordLength, 0))) m_logs.pop_front();
}

int DebugRecorder::Count() const {
    const std::scoped_lock lock(m_logsMutex);
    return static_cast<int>(m_logs.size());
}

void DebugRecorder::SaveLogs() {
    // The stamp is precise to the second, so two saves within one second share a file, and append
    // mode puts the later lines after the earlier ones.
    m_dateTimeNow = LocalTime("_%Y%m%d_%H-%M-%S");
    const std::filesystem::path folder = Runtime::DataFolder() / "Recordings";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / ("Log" + m_dateTimeNow + ".txt");
    std::ofstream file(path, std::ios::app);
    // The file is opened before any line is taken from the queue, so a failure here leaves the
    // queue untouched.
    if (!file) throw std::runtime_error("Cannot open " + path.string());

    std::deque<std::string> entries;
    {
        const std::scoped_lock lock(m_logsMutex);
        // Swapping takes the whole queue at once, so threads that log do not wait for the disk.
        entries.swap(m_logs);
    }
    for (const std::string& entry : entries) file << entry << '\n';
    // Flushing brings buffered write errors to light now, while the lines can still be put back.
    file.flush();
    if (!file) {
        // Nothing is lost: the lines go back in front of those that came meanwhile.
        const std::scoped_lock lock(m_logsMutex);
        m_logs.insert(m_logs.begin(), entries.begin(), entries.end());
        while (m_logs.size() > static_cast<size_t>(std::max(m_logRecordLength, 0))) m_logs.pop_front();
        throw std::runtime_error("Cannot write " + path.string());
    }
    // Not under the lock: the line comes back through the handler.
    Logging::Log(fmt::format("Saved {} logs", entries.size()), this);
}

}  // namespace orvex
