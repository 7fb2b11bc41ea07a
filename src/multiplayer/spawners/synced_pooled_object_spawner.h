#pragma once

#include "core/pools/pooled_object_spawner.h"

namespace engine::net {
class NetworkObject;
}

namespace orvex {

class ObjectPool;

/// Keeps one networked object waiting at its place, spawned by the host for everyone. It spawns only when asked:
/// a `SyncedGrabbableSpawner` refills it.
class SyncedPooledObjectSpawner : public PooledObjectSpawner {
    DECLARE_TYPE(SyncedPooledObjectSpawner, PooledObjectSpawner);

public:
    const Ref<engine::net::NetworkObject>& SpawnedNetworkObject() const { return m_spawnedNetworkObject; }

protected:
    void OnCreate() override;
    /// On the host, through the session's runner. Nothing when its pool is dry, the template is not networked or
    /// no session is hosted here.
    Ref<PooledObject> GetObject(Ref<PooledObject> objectTemplate, Vec3 position, Quat rotation,
                                Object* parent) override;
    /// On every device that can see the place, through the session.
    void SpawnEffect() override;

private:
    Ref<engine::net::NetworkObject> m_spawnedNetworkObject;
    Ref<ObjectPool> m_objectPool;
};

}  // namespace orvex
