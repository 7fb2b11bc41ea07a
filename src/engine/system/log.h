#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Writes one line to the log and tells every listener. Any thread may call it.
void WriteLog(LogLevel level, std::string_view line);

/// Whether lines go to the standard error stream, as they do at first. Listeners hear them either way.
void SetLogEcho(bool echo);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Hears every line for as long as it lives. The handler runs on the thread that wrote the line, one line at a time.
class LogListener {
public:
    using Handler = std::function<void(LogLevel, std::string_view)>;

    explicit LogListener(Handler handler);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    friend void WriteLog(LogLevel, std::string_view);

    Handler m_handler;
};

}  // namespace engine
