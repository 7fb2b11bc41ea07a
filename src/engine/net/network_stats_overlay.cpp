/*
 * Turns a runner's statistics into text and puts it on a text component at an interval. Every path
 * to the screen, whether enabling, a new runner or a frame that passes the interval, goes through
 * Refresh, which also restarts the timer.
 */
#include "engine/net/network_stats_overlay.h"

#include <fmt/format.h>

#include "engine/net/runner.h"
#include "engine/scene/time.h"
#include "engine/text/text_graphic.h"

namespace engine::net {

DESCRIBE_TYPE(NetworkStatsOverlay) {
    FIELD(m_text).Required();
    FIELD(m_refreshInterval);
    OPERATION(Refresh);
}

namespace {

// Counts 1000 bytes to the kilobyte: 2500 shows as "2.5 kB".
std::string Kilobytes(std::uint64_t bytes) { return fmt::format("{:.1f} kB", static_cast<double>(bytes) / 1000); }

}  // namespace

std::string FormatNetworkStatistics(const Runner* runner) {
    if (!runner || !runner->IsRunning()) return "No session";
    const NetStatistics& stats = runner->Statistics();
    const std::optional<net::SessionInfo>& session = runner->SessionInfo();
    // A private room's name lets anyone in, so it stays off the screen.
    const std::string name = !session ? "" : session->isVisible ? session->name : "private room";
    // The name is empty both without session information and for a session without a name; either
    // shows as "a session". Without the information the player limit shows as 0.
    std::string text = fmt::format("{} of {} | {} of {} players\n", runner->IsServer() ? "Host" : "Client",
                                   name.empty() ? "a session" : name, runner->ActivePlayers().size(),
                                   session ? session->maxPlayers : 0);
    // Both times are held in seconds and shown in milliseconds: a tick of 0.0042 shows as 4.20 ms.
    if (runner->IsServer()) {
        text += fmt::format("Tick {}, cost {:.2f} ms ({} a second)\n", runner->CurrentTick(),
                            stats.lastTickSeconds * 1000, runner->TickRate());
    } else {
        text += fmt::format("Tick {}, round trip {:.0f} ms\n", runner->CurrentTick(), stats.roundTripTime * 1000);
    }
    text += fmt::format("Up {:.1f} kB/s, down {:.1f} kB/s\n", stats.upBytesPerSecond / 1000,
                        stats.downBytesPerSecond / 1000);
    text += fmt::format("Sent {} in {} datagrams\n", Kilobytes(stats.bytesSent), stats.datagramsSent);
    text += fmt::format("Received {} in {} datagrams\n", Kilobytes(stats.bytesReceived), stats.datagramsReceived);
    text += fmt::format("Resimulated {} ticks, {} late inputs\n", stats.resimulatedTicks, stats.lateInputs);
    text += fmt::format("Dropped {} unauthentic, {} malformed\n", stats.rejectedDatagrams, stats.malformedMessages);
    // Has no line break at its end, because the optional lines below each bring their own in
    // front.
    text += fmt::format("Refused {} calls, {} spawns", stats.refusedCalls, stats.refusedSpawns);
    std::string reasons;
    // Lists only reasons that have occurred, with commas between them: counts of 0, 3 and 1 give
    // two entries, "3 ..., 1 ...".
    for (int i = 0; i < kRefusalReasonCount; ++i) {
        if (stats.refusals[i] == 0) continue;
        reasons += fmt::format("{}{} {}", reasons.empty() ? "" : ", ", stats.refusals[i],
                               NameOf(static_cast<RefusalReason>(i)));
    }
    if (!reasons.empty()) text += "\nRefused: " + reasons;
    if (stats.playersLetGo > 0) text += fmt::format("\nLet {} players go for what they sent", stats.playersLetGo);
    return text;
}

void NetworkStatsOverlay::SetRunner(net::Runner* runner) {
    // Null is accepted, and the refresh that follows shows "No session" at once instead of after
    // the interval.
    m_runner = runner;
    Refresh();
}

net::Runner* NetworkStatsOverlay::Runner() const { return m_runner.Get(); }

void NetworkStatsOverlay::Refresh() {
    m_sinceRefresh = 0;
    if (m_text) m_text->SetText(FormatNetworkStatistics(m_runner.Get()));
}

void NetworkStatsOverlay::OnFrame() {
    // Unscaled time keeps the figures moving while the game is slowed or paused.
    m_sinceRefresh += Time::UnscaledDelta();
    // At 60 frames a second and an interval of 0.5, this refreshes about every 30 frames. Time
    // beyond the interval is dropped, so a long frame causes one refresh, not several.
    if (m_sinceRefresh >= m_refreshInterval) Refresh();
}

}  // namespace engine::net
