/*
 * Tells which players' heads are inside their slots' volumes and raises OnPlayerLeftBoundary when
 * one leaves. Initialize has to run once the mode is current and spawned and its slots are filled:
 * it pairs each slot's volume with the head collider of the player there and keeps the pairs in
 * m_players. Leave reports and queries are answered from that list, so a player who takes a slot
 * later is not tracked until the next Initialize.
 */
#include "multiplayer/modes/apple_head_server_boundary.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/reflection/describe.h"
#include "multiplayer/modes/networked_game_mode.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_player.h"
#include "world/utility/collider_boundary.h"

namespace orvex {

using engine::net::PlayerRef;

DESCRIBE_TYPE(AppleHeadServerBoundary) { FIELD(m_serverPlayerBoundary); }

void AppleHeadServerBoundary::OnCreate() {
    for (const Ref<ColliderBoundary>& boundary : m_serverPlayerBoundary) {
        if (boundary) boundary->m_onLeftBoundary.Subscribe(this, &AppleHeadServerBoundary::OnColliderLeft);
    }
}

void AppleHeadServerBoundary::OnDestroy() {
    for (const Ref<ColliderBoundary>& boundary : m_serverPlayerBoundary) {
        if (boundary) boundary->m_onLeftBoundary.UnsubscribeAll(this);
    }
}

void AppleHeadServerBoundary::Initialize() {
    m_players.clear();
    // A game that was aborted never reset its volumes: one that this game leaves empty would still follow its last
    // player's head, and report that player leaving it.
    Reset();
    const Ref<NetworkedGameMode> mode = NetworkedGameMode::Current;
    if (!mode || !mode->IsSpawned()) return;
    mode->IterateActivePlayers([&](int index, const NetworkedGameMode::PlayerNetworkStruct&, NetworkPlayer& player) {
        // A slot past the configured volumes, or one without a volume or a head, gets no record,
        // so the queries treat its player as not there.
        if (index >= static_cast<int>(m_serverPlayerBoundary.size())) return;
        const Ref<ColliderBoundary> boundary = m_serverPlayerBoundary[static_cast<std::size_t>(index)];
        const Ref<NetworkHead> head = player.NetworkHead();
        if (!boundary || !head) return;
        m_players.push_back({head->Collider(), &player, boundary});
        boundary->SetColliderTracked(head->Collider());
    });
}

// Leaves m_players as it is; Initialize is what clears the list.
void AppleHeadServerBoundary::Reset() {
    for (const Ref<ColliderBoundary>& boundary : m_serverPlayerBoundary) {
        if (boundary) boundary->SetColliderTracked(nullptr);
    }
}

void AppleHeadServerBoundary::OnColliderLeft(engine::Collider& collider) {
    for (const PlayerTracking& record : m_players) {
        if (record.m_collider.Get() != &collider) continue;
        if (record.m_networkPlayer && record.m_networkPlayer->IsSpawned())
            OnPlayerLeftBoundary->Raise(record.m_networkPlayer->InputAuthority());
        // The loop ends at the first match, so a handler of the event that takes records out of
        // m_players, as RemoveDisconnectedPlayer does, does not upset it.
        return;
    }
}

bool AppleHeadServerBoundary::AreAllPlayerOutsideOfBoundary() const {
    for (const PlayerTracking& record : m_players) {
        if (record.m_boundary && record.m_boundary->IsInsideBoundary()) return false;
    }
    return true;
}

bool AppleHeadServerBoundary::IsPlayerInsideBoundary(PlayerRef player) const {
    for (const PlayerTracking& record : m_players) {
        if (!record.m_networkPlayer || !record.m_networkPlayer->IsSpawned()) continue;
        if (record.m_networkPlayer->InputAuthority() != player) continue;
        // A tracked player whose volume is gone counts as outside, as in
        // AreAllPlayerOutsideOfBoundary.
        return record.m_boundary && record.m_boundary->IsInsideBoundary();
    }
    return false;
}

PlayerRef AppleHeadServerBoundary::GetRandomPlayerInsideBoundary() const {
    std::vector<PlayerRef> inside;
    for (const PlayerTracking& record : m_players) {
        if (!record.m_boundary || !record.m_boundary->IsInsideBoundary()) continue;
        if (record.m_networkPlayer && record.m_networkPlayer->IsSpawned())
            inside.push_back(record.m_networkPlayer->InputAuthority());
    }
    // Nobody inside gives a reference that names no player, and RandomIndex is never asked to
    // choose out of 0.
    if (inside.empty()) return {};
    return inside[static_cast<std::size_t>(engine::RandomIndex(inside.size()))];
}

// Drops the record only and leaves the volume's tracking alone; a leave reported for that collider
// afterwards finds no record and raises nothing.
void AppleHeadServerBoundary::RemoveDisconnectedPlayer(PlayerRef player) {
    const auto found = std::ranges::find_if(m_players, [&](const PlayerTracking& record) {
        return record.m_networkPlayer && record.m_networkPlayer->IsSpawned() &&
               record.m_networkPlayer->InputAuthority() == player;
    });
    if (found != m_players.end()) m_players.erase(found);
}

}  // namespace orvex
