/*
 * Gives each spawn fresh session data and tears it down at despawn, and drops a blade's effect
 * unless this device has a template, a player with a camera and the given box in view.
 */
#include "multiplayer/session/network_session.h"

#include "core/pools/object_pool.h"
#include "engine/render/components/camera.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(NetworkSession) { FIELD(m_bladeSpawnEffect); }

NetworkSession::ViewBox NetworkSession::ViewBox::Of(const Bounds& bounds) {
    return {bounds.center.x, bounds.center.y, bounds.center.z, bounds.extents.x, bounds.extents.y, bounds.extents.z};
}

// Made before any spawn, so that Data() has an object to refer to from creation on.
void NetworkSession::OnCreate() { m_sessionData = std::make_unique<SessionData>(); }

// A pooled session object lives on between sessions, so its choices begin and end with each spawn.
void NetworkSession::OnNetworkSpawned() {
    m_sessionData = std::make_unique<SessionData>();
    m_sessionData->Initialize();
}

void NetworkSession::OnNetworkDespawned(bool /*hasState*/) { m_sessionData->Uninitialize(); }

void NetworkSession::OnDestroy() {
    // Runs after a despawn too, or without any spawn, so Uninitialize must bear a repeated call
    // and one without Initialize.
    if (m_sessionData) m_sessionData->Uninitialize();
}

void NetworkSession::SpawnBladeEffect(const engine::net::RpcInfo& /*info*/, Vec3 position, Quat rotation,
                                      ViewBox checkBoundsInView) {
    if (!m_bladeSpawnEffect) return;
    const Player* player = Player::Instance.Get();
    if (!player || !player->Camera()) return;
    if (!player->Camera()->Sees(checkBoundsInView.ToBounds())) return;
    ObjectPool::GetObject(m_bladeSpawnEffect, position, rotation);
}

}  // namespace orvex
