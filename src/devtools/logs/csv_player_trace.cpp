/*
 * Polls the server manager's runner every frame and, once per new tick, writes a row for each
 * spawned player through a `CSVDebug`. The runner last seen tells one session from the next, and
 * the last tick seen filters out repeated frames.
 */
#include "devtools/logs/csv_player_trace.h"

#include "devtools/logs/csv_debug.h"
#include "engine/net/runner.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {

DESCRIBE_TYPE(CsvPlayerTrace) {}

// Defined here, where `CSVDebug` is a complete type; the header only declares it, which is not
// enough for `unique_ptr` to delete it.
CsvPlayerTrace::CsvPlayerTrace() = default;
CsvPlayerTrace::~CsvPlayerTrace() = default;

void CsvPlayerTrace::OnDisable() {
    // Dropping the trace closes its file. Enabling the component again starts a new trace, whose
    // first row replaces a file of the same name.
    m_trace.reset();
    m_runner = nullptr;
    m_lastTick = -1;
}

void CsvPlayerTrace::OnFrame() {
    engine::net::Runner* runner = ServerManager::Instance ? ServerManager::Instance->Runner() : nullptr;
    if (!runner || !runner->IsRunning()) return;
    // A new session writes a file of its own.
    if (m_runner.Get() != runner) {
        m_trace = std::make_unique<CSVDebug>("players");
        m_runner = runner;
        // Forgetting the old tick keeps a new session from losing its first rows if it happens to
        // start on the same number.
        m_lastTick = -1;
    }
    const std::int64_t tick = runner->CurrentTick();
    // Several frames can fall within one tick; only the first of them writes.
    if (tick == m_lastTick) return;
    m_lastTick = tick;
    for (const auto& [player, networkPlayer] : ServerManager::Instance->NetworkPlayers()) {
        if (!networkPlayer || !networkPlayer->IsSpawned()) continue;
        const Vec3 feet = networkPlayer->FeetPosition.Get();
        // A player without a network head gets the feet's position in the head columns, so rows
        // keep the same width.
        const Vec3 head = networkPlayer->NetworkHead() ? networkPlayer->NetworkHead()->Owner().Position() : feet;
        m_trace->Append(*runner, "player", {player.raw, feet.x, feet.y, feet.z, head.x, head.y, head.z});
    }
}

}  // namespace orvex
