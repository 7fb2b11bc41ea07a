#pragma once

#include "core/prelude.h"
#include "core/types/setting_types.h"
#include "engine/scene/component.h"

namespace engine {
class CapsuleCollider;
}

namespace orvex {

class LocomotionTeleport;
class Player;
class PlayerMovementControllerBase;
class TeleportInputHandlerThumbstick;
class TeleportTransitionBlink;
class TeleportTransitionDash;

/// Switches the parts of locomotion to match the player's comfort settings.
class LocomotionController : public Component {
    DECLARE_TYPE(LocomotionController, Component);

public:
    using LocomotionMode = orvex::LocomotionMode;
    using RotationMode = orvex::RotationMode;

    LocomotionMode CurrentLocomotionMode() const { return m_locomotionMode; }
    Ref<orvex::LocomotionTeleport> LocomotionTeleport() const { return m_locomotionTeleport; }

    void SetHandBasedMovement(bool handBased);
    /// Cuts short any teleport that is being aimed or made.
    void SetLocomotionMode(LocomotionMode mode);
    void SetRotationMode(RotationMode mode);
    void SetRotationSpeed(int multiplier);
    void SetMovementSpeed(float speed);
    /// Unflipped, the right stick turns and the left one moves.
    void SetFlipMovement(bool flip);
    void SetThumbstickButtonTeleportActive(bool active);

    Ref<Player> m_player;
    Ref<PlayerMovementControllerBase> m_playerController;
    Ref<orvex::LocomotionTeleport> m_locomotionTeleport;
    Ref<TeleportTransitionBlink> m_teleportTransitionBlink;
    Ref<TeleportTransitionDash> m_teleportTransitionDash;
    Ref<TeleportInputHandlerThumbstick> m_teleportInputHandlerThumbstick;
    Ref<CapsuleCollider> Collider;  ///< The body's; the rig sets it.

private:
    void OnStart() override;

    LocomotionMode m_locomotionMode = LocomotionMode::Blink;
};

}  // namespace orvex
