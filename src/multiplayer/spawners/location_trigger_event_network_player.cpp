/*
 * Adds player numbers to the trigger's enter and exit handling, raising its own event before
 * passing the collider on to OnEnter or OnExit.
 */
#include "multiplayer/spawners/location_trigger_event_network_player.h"

#include "engine/physics/collider.h"
#include "multiplayer/players/network_player.h"

namespace orvex {

DESCRIBE_TYPE(LocationTriggerEventNetworkPlayer) {
    FIELD(m_playerEntered);
    FIELD(m_playerExited);
}

// Gives 0 for no player or one not spawned yet, which the callers' conditions treat as nobody.
int LocationTriggerEventNetworkPlayer::PlayerOf(const Collider& other) {
    const Ref<NetworkPlayer> player = other.GetComponentInParent<NetworkPlayer>();
    return player && player->IsSpawned() ? player->InputAuthority().raw : 0;
}

void LocationTriggerEventNetworkPlayer::OnTriggerEnter(Collider& other) {
    if (!IsValidObject(other)) return;
    if (const int player = PlayerOf(other)) m_playerEntered.Raise(player);
    OnEnter(&other);
}

void LocationTriggerEventNetworkPlayer::OnTriggerExit(Collider& other) {
    if (!IsValidObject(other)) return;
    if (const int player = PlayerOf(other)) m_playerExited.Raise(player);
    OnExit(&other);
    // Goes last, after the exit has been told.
    if (m_oneTimeUse) Destroy(Owner());
}

}  // namespace orvex
