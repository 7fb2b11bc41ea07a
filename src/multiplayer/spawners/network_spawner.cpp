#include "multiplayer/spawners/network_spawner.h"

#include "multiplayer/spawners/network_spawner_fruit.h"
#include "multiplayer/spawners/synced_spawner.h"

namespace orvex {

DESCRIBE_TYPE(NetworkSpawner) {
    OPERATION_AS("RpcSpawn", [](NetworkSpawner& self) { self.RpcSpawn(); });
}

void NetworkSpawner::OnCreate() { m_syncedSpawner = GetComponent<orvex::SyncedSpawner>(); }

void NetworkSpawner::ShootAnimation(const RpcInfo& /*info*/) {
    if (m_syncedSpawner) StartRoutine(m_syncedSpawner->PlayShootAnimation());
}

void NetworkSpawner::SpawnOnHost(const RpcInfo& /*info*/) {
    if (!m_syncedSpawner) return;
    // The spawner's own rule decides how many fruit may be alive at once, and a run it did not start would restart
    // the one that goes on: a request goes through the rule.
    if (const Ref<NetworkSpawnerFruit> rule = GetComponent<NetworkSpawnerFruit>()) {
        rule->SpawnOnRequest();
        return;
    }
    m_syncedSpawner->Spawn(0);
}

}  // namespace orvex
