#pragma once

#include "core/prelude.h"
#include "engine/net/rpc.h"

namespace orvex {

class SyncedSpawner;

/// The network side of a `SyncedSpawner` beside it: tells the other devices of each shot, and lets a control in the
/// host's scene ask for a run.
class NetworkSpawner : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkSpawner, NetworkBehaviour);

public:
    using RpcInfo = engine::net::RpcInfo;

    void ShootAnimation(const RpcInfo& info);
    /// From the host to the others, without resending a lost one.
    engine::net::Rpc<&NetworkSpawner::ShootAnimation> RpcShootAnimation{
        this, engine::net::RpcSources::StateAuthority,
        engine::net::RpcTargets::InputAuthority | engine::net::RpcTargets::Proxies,
        engine::net::RpcChannel::Unreliable};

    /// A run, unless a `NetworkSpawnerFruit` beside it is already running one or has as many fruit alive as it may.
    void SpawnOnHost(const RpcInfo& info);
    /// The host's own: another peer could otherwise fill every device with fruit.
    engine::net::Rpc<&NetworkSpawner::SpawnOnHost> RpcSpawn{this, engine::net::RpcSources::StateAuthority,
                                                            engine::net::RpcTargets::StateAuthority};

    const Ref<orvex::SyncedSpawner>& SyncedSpawner() const { return m_syncedSpawner; }

private:
    void OnCreate() override;

    Ref<orvex::SyncedSpawner> m_syncedSpawner;
};

}  // namespace orvex
