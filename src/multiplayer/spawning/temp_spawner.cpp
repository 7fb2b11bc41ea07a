#include "multiplayer/spawning/temp_spawner.h"

#include "devtools/logs/network_debug.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {

DESCRIBE_TYPE(TempSpawner) { FIELD(m_networkTemplate).Required(); }

void TempSpawner::OnStart() { ServerManager::OnPlayerConnected->Subscribe(this, &TempSpawner::Spawn); }

void TempSpawner::OnDestroy() { ServerManager::OnPlayerConnected->Unsubscribe(this, &TempSpawner::Spawn); }

void TempSpawner::Spawn(net::Runner& runner, net::PlayerRef /*player*/) {
    // Whether this peer hosts is asked of the runner now: a flag kept from an earlier session may be stale.
    if (!runner.IsServer() || m_spawnedBy.Get() == &runner) return;
    m_spawnedBy = &runner;
    runner.Spawn(*m_networkTemplate, Owner().Position(), Owner().Rotation());
    NETWORK_DEBUG_LOG(fmt::format("{} spawned {}", Owner().Name(), m_networkTemplate->Owner().Name()), this);
}

}  // namespace orvex
