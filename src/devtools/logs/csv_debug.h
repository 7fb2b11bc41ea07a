#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/prelude.h"

namespace engine::net {
class Runner;
}

namespace orvex {

/// What a trace needs of the multiplayer session it follows, read afresh for each row.
struct CsvSession {
    /// A session's name and role, its runner's current tick, and this run's analytics session.
    static CsvSession Of(const net::Runner& runner);

    std::string name;                ///< Chosen by the host.
    std::string analyticsSessionId;  ///< Of this run of the game.
    std::int64_t tick = 0;           ///< The session's current tick.
    bool isHost = false;
};

/// One field of a row: a number, a text, or nothing for an empty field.
class CsvField {
public:
    CsvField(std::nullopt_t) {}
    CsvField(std::integral auto value) : m_text(fmt::format("{}", value)) {}
    CsvField(std::floating_point auto value) : m_text(fmt::format("{}", value)) {}
    CsvField(std::string_view text) : m_text(text) {}
    CsvField(const char* text) : m_text(text) {}

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

/// Tick-stamped comma-separated rows of multiplayer state, one file per session, trace name and role, in the data
/// folder. The file is opened at the first row, replacing one of the same name, and stays open while this lives.
class CSVDebug {
public:
    explicit CSVDebug(std::string name) : m_name(std::move(name)) {}

    /// "tick,label,value,...". A file that cannot be opened throws.
    void Append(const CsvSession& session, std::string_view label, std::initializer_list<CsvField> values = {});
    void EmptyLine(const CsvSession& session);
    void Append(const net::Runner& runner, std::string_view label, std::initializer_list<CsvField> values = {}) {
        Append(CsvSession::Of(runner), label, values);
    }
    void EmptyLine(const net::Runner& runner) { EmptyLine(CsvSession::Of(runner)); }

    /// "session_analytics_trace_Server.csv", each part reduced to letters, digits, '_' and '-'.
    static std::string FileName(const CsvSession& session, std::string_view traceName);
    /// Replaces each character outside [A-Za-z0-9_-] with '_'.
    static std::string SafeFileNamePart(std::string_view text);

    /// Empty until the first row.
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::ofstream& Writer(const CsvSession& session);

    std::string m_name;
    std::filesystem::path m_path;
    std::optional<std::ofstream> m_writer;
};

}  // namespace orvex
