#pragma once

#include <memory>

#include "core/prelude.h"
#include "engine/math/shapes.h"
#include "engine/net/rpc.h"
#include "multiplayer/session/session_data.h"

namespace orvex {

/// The session as a whole, rather than one of its players: the host spawns it once a session, when the first player
/// joins. It keeps this device's mute and ignore choices (`SessionData`) for as long as the session lasts, and shows
/// the effect of a blade appearing on every device that can see the place.
class NetworkSession : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkSession, NetworkBehaviour);

public:
    /// The box that must be in view for the effect to be worth showing, as it travels: six raw floats.
    struct ViewBox {
        using IsNetworkRecord = void;
        float centerX = 0, centerY = 0, centerZ = 0;
        float extentX = 0, extentY = 0, extentZ = 0;  ///< Half the size.

        static ViewBox Of(const Bounds& bounds);
        Bounds ToBounds() const { return {{centerX, centerY, centerZ}, {extentX, extentY, extentZ}}; }
    };

    void SpawnBladeEffect(const engine::net::RpcInfo& info, Vec3 position, Quat rotation, ViewBox checkBoundsInView);
    /// From the host, whose spawners make the blades, to everyone, the host included, without resending a lost one.
    engine::net::Rpc<&NetworkSession::SpawnBladeEffect> RpcSpawnBladeEffect{
        this, engine::net::RpcSources::StateAuthority, engine::net::RpcTargets::All,
        engine::net::RpcChannel::Unreliable};

    SessionData& Data() const { return *m_sessionData; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;

    Ref<Object> m_bladeSpawnEffect;  ///< Optional: a template shown where a blade appears.
    std::unique_ptr<SessionData> m_sessionData;
};

}  // namespace orvex
