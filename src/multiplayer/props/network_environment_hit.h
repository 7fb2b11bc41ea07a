#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/net/networked.h"
#include "engine/net/rpc.h"
#include "gameplay/surfaces/environment_hit.h"

namespace engine::net {
class NetworkObject;
}

namespace orvex {

/// A target of a session that reacts when something hits it. Each authored reaction runs on the right devices: some on
/// the host alone, some on the host and the device of the hitting player, some on every other player's device. The
/// enabled flag and the repeat timer are replicated, so every device turns away hits in the same window.
class NetworkEnvironmentHit : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkEnvironmentHit, NetworkBehaviour);

public:
    using HitType = EnvironmentHit::HitType;
    using RpcInfo = engine::net::RpcInfo;

    engine::net::Networked<bool> Enabled{this};                                 // word 0
    engine::net::Networked<engine::net::TickTimer> NextAvailableHitTime{this};  // word 1

    /// A hit by that networked object: an arrow passes its shooter's player object. The position is not used.
    void GetHit(engine::net::NetworkObject* hitter, Vec3 hitPosition);
    /// For scene events.
    void SetEnabled(bool enabled) { Enabled = enabled; }

    void ExecuteProxiesEvent(const RpcInfo& info, engine::net::NetworkId hitter);
    /// From the host to each player who is neither the host's own nor the hitter's.
    engine::net::Rpc<&NetworkEnvironmentHit::ExecuteProxiesEvent> RpcExecuteProxiesEvent{
        this, engine::net::RpcSources::StateAuthority, engine::net::RpcTargets::All};

private:
    void OnNetworkSpawned() override;
    /// Whether any of them ran.
    bool TryAll(std::vector<HitType>& reactions, const Object& hitter);

    bool m_initiallyEnabled = true;
    float m_minRepeatTime = 0;  ///< Seconds in which no further hit is taken; 0 for none.
    std::vector<HitType> m_hitTypesServerOnly;
    std::vector<HitType> m_hitTypesInputAuthorityOrServer;
    std::vector<HitType> m_hitTypesProxiesOnly;
};

}  // namespace orvex
