#pragma once

#include "core/prelude.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"

namespace engine::net {
class NetworkObject;
class Runner;
}  // namespace engine::net

namespace orvex {

/// Stands in a scene for a networked object, which the host spawns in its place when the first player of each session
/// joins: the scene outlasts a session, and the next one must find it whole. On the other peers the object arrives by
/// replication.
class TempSpawner : public Component {
    DECLARE_TYPE(TempSpawner, Component);

public:
    void Spawn(net::Runner& runner, net::PlayerRef player);

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<net::NetworkObject> m_networkTemplate;

    Ref<net::Runner> m_spawnedBy;  ///< The session's runner that has spawned the object.
};

}  // namespace orvex
