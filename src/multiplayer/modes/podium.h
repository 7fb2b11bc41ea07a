#pragma once

#include "core/prelude.h"
#include "engine/net/networked.h"

namespace orvex {

class NetworkPlayer;

/// The platform of one arena slot: it carries the player who stands on it, which the host sets when a game starts.
class Podium : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(Podium, NetworkBehaviour);

public:
    /// The `NetworkPlayer` on it, or none.
    engine::net::Networked<engine::net::NetworkBehaviourId> MyPlayer{this};

    /// That player on this peer, or null.
    NetworkPlayer* Player() const;
    /// On the host.
    void SetPlayer(const NetworkPlayer* player);
};

}  // namespace orvex
