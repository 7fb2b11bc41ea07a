#include "core/prelude.h"
#include "engine/scene/component.h"
#include "player/rig/player.h"

namespace orvex {

/// Takes some layers out of the player's view while it is enabled, such as the fruit that hang before a menu.
class HiddenLayers : public Component {
    DECLARE_TYPE(HiddenLayers, Component);

private:
    void OnEnable() override {
        if (const Ref<Player> player = Player::Instance)
            player->CameraCullingMask.Lock(this, player->DefaultCameraCullingMask & ~m_layers);
    }

    void OnDisable() override {
        if (Player::Instance) Player::Instance->CameraCullingMask.Release(this);
    }

    LayerMask m_layers;
};

DESCRIBE_TYPE(HiddenLayers) { FIELD(m_layers); }

}  // namespace orvex
