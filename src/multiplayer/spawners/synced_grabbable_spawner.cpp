/*
 * Refills a set of pooled spawners with networked grabbables. The inherited per-frame work runs
 * only on the host or where no ServerManager exists, and each pass replaces what is missing or has
 * strayed from its spawner.
 */
#include "multiplayer/spawners/synced_grabbable_spawner.h"

#include "core/logging/logging.h"
#include "core/pools/pooled_object_spawner.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {

DESCRIBE_TYPE(SyncedGrabbableSpawner) {
    FIELD(m_grabbableAttachedToSpawner);
    FIELD(m_grabbableCheckRange);
}

bool SyncedGrabbableSpawner::IsHostOrAlone() {
    // A missing ServerManager counts as playing alone, which lets the frame work go on. RespawnAll
    // is stricter and needs a manager with authority.
    return !ServerManager::Instance || ServerManager::Instance->IsStateAuthority();
}

void SyncedGrabbableSpawner::OnFrame() {
    if (IsHostOrAlone()) GrabbableSpawner::OnFrame();
}

void SyncedGrabbableSpawner::RespawnAll() {
    if (ServerManager::Instance && ServerManager::Instance->IsStateAuthority()) GrabbableSpawner::RespawnAll();
}

void SyncedGrabbableSpawner::SpawnIfNoValidObjectInVolume() {
    if (m_spawners.empty()) return Logging::LogError("No spawners configured, GrabbableSpawner will do nothing.", this);
    for (const Ref<PooledObjectSpawner>& spawner : m_spawners) {
        const Ref<Component> waiting = spawner->SpawnedGrabbable().As<Component>();
        // The limit itself still counts as in place: at a range of 0.1 a grabbable 0.08 away
        // stays, and one 0.25 away gets a replacement.
        const bool stays =
            waiting && Distance(waiting->Owner().Position(), spawner->Owner().Position()) <= m_grabbableCheckRange;
        if (stays) continue;
        const Ref<PooledObject> spawned = spawner->SpawnObject(true, true);
        // The first spawner that yields nothing ends the pass, so those after it wait for a later
        // call.
        if (!spawned) return;
        if (const Ref<NetworkGrabbable> grabbable = spawned->GetComponent<NetworkGrabbable>()) {
            grabbable->AttachedToSpawner = m_grabbableAttachedToSpawner;
        } else {
            Logging::LogError("SyncedGrabbableSpawner should never spawn an item that does not have a NetworkGrabbable",
                              this);
        }
    }
}

}  // namespace orvex
