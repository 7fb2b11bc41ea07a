#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/net/network_behaviour.h"

namespace engine::net {
class Hitbox;
class NetworkTransform;
}  // namespace engine::net

namespace orvex {

/// A short-lived networked object that notes, every tick for `m_lifeTime` seconds, where a hitbox is by its transform,
/// by its networked transform and by the lag compensation of one player's view, and logs the notes when it goes.
/// Only ticks in which the networked transform has interpolation data count.
class DebugHitboxLogger : public net::NetworkBehaviour {
    DECLARE_TYPE(DebugHitboxLogger, net::NetworkBehaviour);

public:
    const std::string& Logs() const { return m_logs; }

    Ref<net::Hitbox> m_hitbox;
    int m_playerIndex = 0;  ///< Zero-based: the player whose view is logged.
    float m_lifeTime = 3;   ///< Seconds of ticks with interpolation data.

private:
    void OnNetworkSpawned() override;
    void OnNetworkTick() override;
    void OnNetworkDespawned(bool hasState) override;

    Ref<net::NetworkTransform> m_networkTransform;
    float m_remainingLifeTime = 0;
    std::string m_logs;
};

}  // namespace orvex
