#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/render/assets/property_block.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
class Renderer;
class WeaponTrail;
namespace net {
class NetworkObject;
}
}  // namespace engine

namespace orvex {

class PlayerAvatar;
class SettingsPlayerDataObject;

/// What of another player can fade out as it comes close to the camera, or be hidden while that player is ignored:
/// the renderers, particles and weapon trails of one networked object. Whose it is, its input authority says.
class PersonalSpaceInvader : public Component {
    DECLARE_TYPE(PersonalSpaceInvader, Component);

public:
    /// Such as another player's name tag, made at run time.
    void AddRenderer(Renderer& renderer);

    /// Dithers at the configured distance, or stops.
    void ChangeDither(bool IsInvader);
    /// An avatar applies the dither itself; otherwise every renderer gets it.
    void SetDither(float minDistance, float ditherFallOff);
    /// An avatar keeps its values, which the global keyword switches off.
    void ResetDither();
    void SetVisibility(bool value);

    /// Spawned on a session, and so known to be someone's or no one's.
    bool HasValidNetworkObject() const;
    /// Held by this device's own player.
    bool IsLocalPlayers() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    Routine ApplyOnceSpawned();
    void OnSettingsChanged(SettingsPlayerDataObject& settings);

    std::vector<Ref<Renderer>> m_renderers;
    std::vector<Ref<ParticleSystem>> m_particles;
    std::vector<Ref<WeaponTrail>> m_trails;
    Ref<PlayerAvatar> m_playerAvatar;  ///< Optional.

    PropertyBlock m_propertyBlock;
    Ref<net::NetworkObject> m_networkObject;
};

}  // namespace orvex
