#pragma once

#include "core/pools/object_pool.h"
#include "engine/net/object_provider.h"

namespace engine::net {
class Runner;
}

namespace orvex {

/// A session runner's object provider: it lends networked objects out of their pools as the host spawns them or as
/// they reach a client, and takes them back when they are despawned. While it exists, every pool and fruit manager
/// serves multiplayer.
///
/// A template without a pool is instantiated. The first such object to reach a device removes the single-player rig
/// there: that is how the rig gives way before the networked one arrives.
class NetworkObjectPoolManager : public Component, public net::INetworkObjectProvider {
    DECLARE_TYPE(NetworkObjectPoolManager, Component, INetworkObjectProvider);

public:
    net::NetworkObject* AcquireInstance(net::Runner& runner, const net::NetworkObject& source, Vec3 position,
                                        Quat rotation) override;
    void ReleaseInstance(net::Runner& runner, net::NetworkObject& instance) override;
    /// What waits in a pool is none of the scene's own networked objects.
    bool IsKeptInstance(const net::NetworkObject& object) const override;

    /// The runner for which an instance is being made, else the runner of the live provider; none outside a session.
    static net::Runner* SessionRunner();
    /// The runner that `part`'s object belongs to, which may be one of several in a process: its own once spawned,
    /// before that the one whose pools hold it or for which it is being made; none when it belongs to no session.
    static net::Runner* RunnerOf(const Component& part);

private:
    void OnCreate() override;
    void OnDestroy() override;
    net::NetworkObject* TakeFromPool(const net::NetworkObject& source);
    /// Made where it is spawned, so that its creation hooks see the place that it keeps.
    static net::NetworkObject& InstantiateUnpooled(const net::NetworkObject& source, Vec3 position, Quat rotation);

    ObjectPool::Purpose m_onStartPurpose = ObjectPool::Purpose::MultiPlayer;
    ObjectPool::Purpose m_onStopPurpose = ObjectPool::Purpose::SinglePlayer;

    static inline PerRun<Ref<NetworkObjectPoolManager>> s_current;
    static inline PerRun<Ref<net::Runner>> s_serving;
};

}  // namespace orvex
