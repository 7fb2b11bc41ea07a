#pragma once

#include "core/prelude.h"
#include "engine/net/network_behaviour.h"

namespace engine::net {
class HitboxRoot;
class NetworkTransform;
}  // namespace engine::net

namespace orvex {

/// Keeps a player's lag-compensation hitboxes, on a client, where that client draws the player: at the blend of the
/// networked pose, not at the newest state. Lag-compensated queries of that client's own hits then test what its player
/// saw. On the host nothing moves.
class HitboxRootClientInterpolation : public net::NetworkBehaviour {
    DECLARE_TYPE(HitboxRootClientInterpolation, NetworkBehaviour);

private:
    void OnCreate() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnBeforeHitboxRegistration();

    Ref<net::NetworkTransform> networkTransformRef;  ///< Default: the one among its parents.
    Ref<net::HitboxRoot> hitboxRoot;                 ///< Default: the one on its object.
    bool m_missingReferences = false;
};

}  // namespace orvex
