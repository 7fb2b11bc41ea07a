/*
 * Supplies a pooled spawner with objects spawned through the session's runner instead of taken
 * straight from the pool. GetObject first rules out a dry pool and a peer that does not host, then
 * spawns and freezes the object. The effect goes out as a session RPC.
 */
#include "multiplayer/spawners/synced_pooled_object_spawner.h"

#include "core/pools/object_pool.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/renderer.h"
#include "multiplayer/session/network_session.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {

DESCRIBE_TYPE(SyncedPooledObjectSpawner) {}

// With no spawn event set, the object appears only when something calls for it.
void SyncedPooledObjectSpawner::OnCreate() { m_spawnEvent = SpawnEvent::None; }

Ref<PooledObject> SyncedPooledObjectSpawner::GetObject(Ref<PooledObject> objectTemplate, Vec3 position, Quat rotation,
                                                       Object* /*parent*/) {
    if (!objectTemplate) return nullptr;
    m_objectPool = ObjectPool::GetPool(*objectTemplate);
    // Asked before the runner is involved, because NetworkObjectPoolManager answers an empty pool
    // by instantiating an unpooled copy. A template without any pool passes this check.
    if (m_objectPool && !m_objectPool->CanSpawnFromPool()) return nullptr;
    const Ref<engine::net::NetworkObject> source = objectTemplate->GetComponent<engine::net::NetworkObject>();
    engine::net::Runner* runner = ServerManager::Instance ? ServerManager::Instance->Runner() : nullptr;
    // Between a session's end and its objects going, or before the next one runs, nobody hosts: the refill waits.
    if (!source || !runner || !runner->IsServer()) return nullptr;

    m_spawnedNetworkObject = runner->Spawn(*source, position, rotation);
    if (!m_spawnedNetworkObject) return nullptr;
    if (const Ref<engine::Rigidbody> body = m_spawnedNetworkObject->GetComponent<engine::Rigidbody>()) {
        // A kinematic body is not moved by gravity or forces, so the object stays at its place.
        // SyncedGrabbableSpawner would otherwise find it out of range and replace it.
        body->SetKinematic(true);
    }
    return m_spawnedNetworkObject->GetComponent<PooledObject>();
}

void SyncedPooledObjectSpawner::SpawnEffect() {
    const Ref<NetworkSession> session = ServerManager::Instance ? ServerManager::Instance->Session() : nullptr;
    if (!session || !session->IsSpawned()) return;
    // The bounds travel with the call as the view box. Without a renderer, a box made from the
    // owner's position stands in.
    const Bounds bounds = m_spawnEffectVisibleRenderer ? m_spawnEffectVisibleRenderer->WorldBounds()
                                                       : Bounds{Owner().Position(), kOne / 2.0F};
    session->RpcSpawnBladeEffect(Owner().Position(), Owner().Rotation(), NetworkSession::ViewBox::Of(bounds));
}

}  // namespace orvex
