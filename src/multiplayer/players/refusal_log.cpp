/*
 * Counts refusals by player and kind, and writes them to the log at a limited rate. Refused always
 * raises both counters, then returns early while the last line for that key is less than
 * kLineSeconds old. Writing a line resets only the unlogged count, so Count and Totals keep the
 * full sums.
 */
#include "multiplayer/players/refusal_log.h"

#include <fmt/format.h>

#include "engine/scene/per_run.h"
#include "engine/scene/time.h"
#include "engine/system/log.h"

namespace orvex {
namespace {

constexpr double kLineSeconds = 1;

}  // namespace

RefusalLog& RefusalLog::Shared() {
    static engine::PerRun<RefusalLog> log;
    return *log;
}

void RefusalLog::Refused(engine::net::PlayerRef player, std::string_view what, std::string_view detail) {
    Kind& kind = m_kinds[{player.raw, std::string(what)}];
    ++kind.total;
    ++kind.unlogged;
    const double now = engine::Time::PreciseUnscaledNow();
    // A negative loggedAt means that no line was written yet. Refusals at 10.0, 10.3, 10.6 and
    // 11.2 s give one line at 10.0 and one at 11.2 that counts 3. No timer writes the held-back
    // ones; they wait for the next refusal of that key.
    if (kind.loggedAt >= 0 && now - kind.loggedAt < kLineSeconds) return;
    const std::string line =
        kind.unlogged == 1
            ? fmt::format("Refused {} from player {}{}{}", what, player.raw, detail.empty() ? "" : ": ", detail)
            : fmt::format("Refused {} from player {} {} times in the last {:.0f} s{}{}", what, player.raw,
                          kind.unlogged, kind.loggedAt < 0 ? 0 : now - kind.loggedAt,
                          detail.empty() ? "" : "; last: ", detail);
    engine::WriteLog(engine::LogLevel::Warning, line);
    kind.unlogged = 0;
    kind.loggedAt = now;
}

std::uint64_t RefusalLog::Count(engine::net::PlayerRef player, std::string_view what) const {
    // Uses find rather than the index operator, so asking about an unseen pair adds no entry.
    const auto found = m_kinds.find(std::pair<std::int32_t, std::string>{player.raw, std::string(what)});
    return found != m_kinds.end() ? found->second.total : 0;
}

std::map<std::string, std::uint64_t> RefusalLog::Totals() const {
    std::map<std::string, std::uint64_t> totals;
    for (const auto& [key, kind] : m_kinds) totals[key.second] += kind.total;
    return totals;
}

}  // namespace orvex
