#pragma once

#include "engine/net/networked.h"

namespace orvex {

/// A place on a networked player that holds one networked object, such as the fruit on a player's head. The host
/// chooses what it holds; every peer keeps that object on the socket's pose.
class NetworkSocket : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkSocket, NetworkBehaviour);

public:
    /// The object held; none when empty. The host writes it.
    engine::net::Networked<engine::net::NetworkId> CurrentObject{this, &NetworkSocket::OnCurrentObjectChanged};

    /// Puts what it holds on the socket's world pose.
    void UpdatePosition();

private:
    void OnNetworkTick() override;
    void OnNetworkRender() override;
    void OnCurrentObjectChanged();
};

}  // namespace orvex
