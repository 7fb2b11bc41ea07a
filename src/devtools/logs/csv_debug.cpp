/*
 * Builds rows of text from a session snapshot and appends them to a CSV file that is opened only
 * when the first row or blank line is written. Both kinds of output go through `Writer`, which
 * picks the path, replaces a file of the same name and then hands back the same stream on later
 * calls. The session passed in therefore decides the file name only once; after that it supplies
 * just the tick.
 */
#include "devtools/logs/csv_debug.h"

#include <stdexcept>

#include "analytics/analytics_service.h"
#include "core/logging/logging.h"
#include "engine/net/runner.h"
#include "engine/scene/runtime.h"

namespace orvex {

CsvSession CsvSession::Of(const net::Runner& runner) {
    const auto& info = runner.SessionInfo();
    // Without session info, the runner's own session name is used.
    return {
        .name = info ? info->name : runner.SessionName(),
        .analyticsSessionId = Analytics::AnalyticsService::Instance().SessionID,
        .tick = runner.CurrentTick(),
        .isHost = runner.IsServer(),
    };
}

std::string CSVDebug::SafeFileNamePart(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        // The test is made byte by byte, so a letter that takes two bytes in UTF-8 becomes two
        // underscores. "My Room/1" becomes "My_Room_1".
        const bool allowed =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed) c = '_';
    }
    return safe;
}

std::string CSVDebug::FileName(const CsvSession& session, std::string_view traceName) {
    return fmt::format("{}_{}_{}_{}.csv", SafeFileNamePart(session.name), SafeFileNamePart(session.analyticsSessionId),
                       SafeFileNamePart(traceName), session.isHost ? "Server" : "Client");
}

std::ofstream& CSVDebug::Writer(const CsvSession& session) {
    if (m_writer) return *m_writer;
    // The session's name comes from whoever hosts it, so it is never read as a path.
    std::filesystem::path folder = std::filesystem::absolute(Runtime::DataFolder()).lexically_normal();
    // A trailing separator leaves an empty last component. It has to go, because `parent_path()`
    // of the finished path has none and the comparison below would fail.
    if (folder.filename().empty()) folder = folder.parent_path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / FileName(session, m_name);
    if (path.parent_path() != folder) {
        throw std::runtime_error("A trace must stay in " + folder.string());
    }
    std::filesystem::remove(path);
    std::ofstream writer(path, std::ios::app);
    if (!writer) throw std::runtime_error("Cannot open " + path.string());
    // The members are set only after a successful open, so a failed attempt leaves `m_writer`
    // empty and the next row tries again.
    m_path = path;
    m_writer = std::move(writer);
    Logging::Log("Writing to " + path.string(), this);
    return *m_writer;
}

void CSVDebug::Append(const CsvSession& session, std::string_view label, std::initializer_list<CsvField> values) {
    std::string line = fmt::format("{},{}", session.tick, label);
    // An empty field still gets its comma: tick 12, label "a" and the values {nullopt, 3} give
    // "12,a,,3".
    for (const CsvField& value : values) (line += ',') += value.Text();
    // Flushing after the row keeps the file readable while the game is still running.
    Writer(session) << line << '\n' << std::flush;
}

void CSVDebug::EmptyLine(const CsvSession& session) { Writer(session) << '\n' << std::flush; }

}  // namespace orvex
