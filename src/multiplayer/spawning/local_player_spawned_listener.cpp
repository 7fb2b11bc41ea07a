/*
 * Passes the static event for the local player's spawn on to an event list set in the scene, from
 * the component's start until its destruction.
 */
#include "multiplayer/spawning/local_player_spawned_listener.h"

#include "devtools/logs/network_debug.h"
#include "multiplayer/players/local_player.h"

namespace orvex {

DESCRIBE_TYPE(LocalPlayerSpawnedListener) {
    FIELD(m_onLocalPlayerSpawned);
    OPERATION(OnLocalPlayerSpawned);
}

void LocalPlayerSpawnedListener::OnStart() {
    LocalPlayer::s_onLocalPlayerSpawned->Subscribe(this, &LocalPlayerSpawnedListener::OnLocalPlayerSpawned);
}

void LocalPlayerSpawnedListener::OnDestroy() {
    // The event is static and outlives this component, so a handler left behind would refer to a
    // destroyed object.
    LocalPlayer::s_onLocalPlayerSpawned->Unsubscribe(this, &LocalPlayerSpawnedListener::OnLocalPlayerSpawned);
}

void LocalPlayerSpawnedListener::OnLocalPlayerSpawned() {
    NETWORK_DEBUG_LOG("The local player has spawned", this);
    m_onLocalPlayerSpawned.Raise();
}

}  // namespace orvex
