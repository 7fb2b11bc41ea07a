/*
 * Collects tab-separated notes about one hitbox in a string, tick by tick, and logs them in one
 * piece when the object despawns. Spawning resets the notes and the time left; the tick handler
 * then adds a block and uses up some of that time. The block sets the object's and hitbox's
 * current positions beside the interpolation data and the position that lag compensation reports
 * for the chosen player.
 */
#include "devtools/logs/debug_hitbox_logger.h"

#include "core/logging/logging.h"
#include "engine/net/lag_compensation.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "multiplayer/session/network_tick_extensions.h"

namespace orvex {
namespace {

/// The ticks at which a player saw the world when it acted, -1 where there is none, as on a client.
struct PlayerView {
    float from = -1;
    float to = -1;
    float alpha = -1;
};

PlayerView ViewOf(const net::Runner& runner, net::PlayerRef player) {
    const NetworkTickExtensions::PlayerView view = NetworkTickExtensions::GetPlayerView(runner, player);
    // The start tick is converted as it is, while a missing end tick or alpha becomes -1.
    return {static_cast<float>(view.from), view.to ? static_cast<float>(*view.to) : -1, view.alpha.value_or(-1)};
}

}  // namespace

DESCRIBE_TYPE(DebugHitboxLogger) {
    FIELD(m_hitbox).Required();
    FIELD(m_playerIndex);
    FIELD(m_lifeTime);
}

void DebugHitboxLogger::OnNetworkSpawned() {
    m_networkTransform = GetComponent<net::NetworkTransform>();
    // Spawning again starts with empty notes and the full time, whatever an earlier spawn left
    // behind.
    m_logs.clear();
    m_remainingLifeTime = m_lifeTime;
}

void DebugHitboxLogger::OnNetworkTick() {
    if (m_remainingLifeTime <= 0 || !m_networkTransform) return;
    Vec3 from, to;
    float alpha = 0;
    net::Tick fromTick = 0, toTick = 0;
    // Returning here, before the time is reduced, is what makes ticks without interpolation data
    // free.
    if (!m_networkTransform->Position.TryGetInterpolation(from, to, alpha, &fromTick, &toTick)) return;

    net::Runner& runner = Runner();
    const net::Tick tick = runner.CurrentTick();
    const Vec3 here = Owner().Position();
    const Vec3 hitbox = m_hitbox->Position();
    const net::PlayerRef player = net::PlayerRef::FromIndex(m_playerIndex);
    Vec3 seen{0};
    Quat seenRotation;
    // Asks where this player saw the hitbox, with subtick accuracy, for comparison with `hitbox`,
    // its position in the current state.
    runner.LagCompensation().PositionRotation(*m_hitbox, player, seen, seenRotation, net::HitOptions::SubtickAccuracy);
    const PlayerView view = ViewOf(runner, player);

    // Rows share one layout of tick, label and three values, so the block can be pasted into a
    // spreadsheet; a blank line ends it.
    m_logs += fmt::format("{0}\tTransform\t{1}\t{2}\t{3}\n", tick, here.x, here.y, here.z);
    m_logs += fmt::format("{0}\tNT From\t{1}\t{2}\t{3}\n", tick, from.x, from.y, from.z);
    m_logs += fmt::format("{0}\tNT To\t{1}\t{2}\t{3}\n", tick, to.x, to.y, to.z);
    m_logs += fmt::format("{0}\tNT Ticks\t{1}\t{2}\t{3}\n", tick, fromTick, toTick, alpha);
    m_logs += fmt::format("{0}\tHitbox\t{1}\t{2}\t{3}\n", tick, hitbox.x, hitbox.y, hitbox.z);
    m_logs += fmt::format("{0}\tHitbox Client {1}\t{2}\t{3}\t{4}\n", tick, m_playerIndex, seen.x, seen.y, seen.z);
    m_logs += fmt::format("{0}\tTick Client {1}\t{2}\t{3}\t{4}\n", tick, m_playerIndex, view.from, view.to, view.alpha);
    m_logs += '\n';

    // At 0.02 seconds per tick, the default 3 seconds give about 150 blocks.
    m_remainingLifeTime -= runner.DeltaTime();
    // Despawning is left to the state authority. Other peers stop taking notes once their time is
    // used up and write their log when the despawn reaches them.
    if (m_remainingLifeTime < 0 && HasStateAuthority()) runner.Despawn(NetObject());
}

void DebugHitboxLogger::OnNetworkDespawned(bool /*hasState*/) { Logging::Log(m_logs); }

}  // namespace orvex
