#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine::net {
class NetworkObject;
}

namespace orvex {

/// For developer controls: on the host of a session, spawns a networked template for everyone, in front of the
/// player's head. Elsewhere it does nothing and says why.
class DebugNetworkSpawner : public Component {
    DECLARE_TYPE(DebugNetworkSpawner, Component);

public:
    /// What happened, for the panel's message line.
    std::string SpawnInFront(const Ref<engine::net::NetworkObject>& networkTemplate);

private:
    float m_distance = 1;  ///< Metres in front of the head.
};

}  // namespace orvex
