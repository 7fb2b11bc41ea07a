/*
 * Stores the player as a replicated behaviour id, which each peer resolves in its own session, so
 * Player may return null while an id is set.
 */
#include "multiplayer/modes/podium.h"

#include "engine/net/runner.h"
#include "engine/reflection/describe.h"
#include "multiplayer/players/network_player.h"

namespace orvex {

DESCRIBE_TYPE(Podium) {}

NetworkPlayer* Podium::Player() const {
    if (!IsSpawned()) return nullptr;
    const engine::net::NetworkBehaviourId id = MyPlayer;
    return id ? Runner().FindBehaviour<NetworkPlayer>(id) : nullptr;
}

void Podium::SetPlayer(const NetworkPlayer* player) {
    if (!HasStateAuthority()) return;
    // A null player clears the podium.
    MyPlayer = player ? player->Id() : engine::net::NetworkBehaviourId{};
}

}  // namespace orvex
