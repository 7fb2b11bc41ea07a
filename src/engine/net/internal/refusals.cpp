/*
 * Keeps two separate accounts of a peer's refusals: a decaying excess that is measured against the
 * allowance, and counts by reason that wait for the next log line. Taking the log text clears only
 * the counts, so logging never forgives a peer.
 */
#include "engine/net/internal/refusals.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

namespace engine::net::detail {

void RefusalTally::Count(RefusalReason reason, std::uint64_t nowMs, bool toLog) {
    const double forgiven =
        static_cast<double>(nowMs - std::min(nowMs, m_excessAtMs)) / 1000.0 * kRefusalsForgivenPerSecond;
    // For example, an excess of 200 last updated 2 s ago loses 100 and becomes 101.
    m_excess = std::max(0.0, m_excess - forgiven) + 1;
    m_excessAtMs = nowMs;
    if (toLog) ++m_unlogged[static_cast<int>(reason)];
}

bool RefusalTally::IsLogDue(std::uint64_t nowMs) const {
    // The first line is due at once, as no earlier one sets an interval.
    return Unlogged() > 0 && (!m_loggedAtMs || nowMs - *m_loggedAtMs >= kRefusalLogIntervalMs);
}

std::uint64_t RefusalTally::Unlogged() const {
    return std::accumulate(m_unlogged.begin(), m_unlogged.end(), std::uint64_t{0});
}

std::string RefusalTally::TakeUnlogged(std::uint64_t nowMs) {
    std::string text;
    for (int i = 0; i < kRefusalReasonCount; ++i) {
        if (m_unlogged[i] == 0) continue;
        if (!text.empty()) text += ", ";
        text += fmt::format("{} {}", m_unlogged[i], NameOf(static_cast<RefusalReason>(i)));
    }
    m_unlogged = {};
    m_loggedAtMs = nowMs;
    return text;
}

}  // namespace engine::net::detail
