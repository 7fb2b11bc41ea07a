/*
 * Sends each line to the standard error stream and to the registered listeners, all under one
 * mutex. Listeners enrol by address when constructed and leave when destroyed. Since handlers run
 * under that mutex, destroying a listener on another thread waits for the line in progress.
 */
#include "engine/system/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Sink {
    std::recursive_mutex mutex;  ///< Recursive: a listener may log.
    std::vector<LogListener*> listeners;
    bool echo = true;
};

/// Never destroyed, so that the destructors of other statics may log.
Sink& TheSink() {
    static Sink* const sink = new Sink;
    return *sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void WriteLog(LogLevel level, std::string_view line) {
    Sink& sink = TheSink();
    const std::scoped_lock lock(sink.mutex);
    // The length is passed along because a string view need not end in a zero.
    if (sink.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    // An index, because a handler that creates a listener may reallocate the vector; the newcomer
    // then hears this line too.
    for (size_t i = 0; i < sink.listeners.size(); ++i) sink.listeners[i]->m_handler(level, line);
}

void SetLogEcho(bool echo) {
    const std::scoped_lock lock(TheSink().mutex);
    TheSink().echo = echo;
}

LogListener::LogListener(Handler handler) : m_handler(std::move(handler)) {
    const std::scoped_lock lock(TheSink().mutex);
    TheSink().listeners.push_back(this);
}

LogListener::~LogListener() {
    const std::scoped_lock lock(TheSink().mutex);
    std::erase(TheSink().listeners, this);
}

}  // namespace engine
