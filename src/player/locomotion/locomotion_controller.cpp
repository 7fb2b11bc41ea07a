/*
 * Hands the player's comfort settings on to the movement controller, the teleport machine, its two
 * transitions and its stick input. Changing the mode touches all of them under a lock on the rig's
 * locomotion, while the other setters write one value into the parts that use it.
 */
#include "player/locomotion/locomotion_controller.h"

#include <stdexcept>

#include "player/locomotion/player_movement_controller_base.h"
#include "player/locomotion/teleport/teleport_input_handlers.h"
#include "player/locomotion/teleport/teleport_transitions.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(LocomotionController) {
    FIELD(m_player).Required();
    FIELD(m_playerController).Required();
    FIELD(m_locomotionTeleport).Required();
    FIELD(m_teleportTransitionBlink);
    FIELD(m_teleportTransitionDash);
    FIELD(m_teleportInputHandlerThumbstick);
    OPERATION(SetThumbstickButtonTeleportActive);
}

void LocomotionController::OnStart() {
    // The collider is not a described field, so the rig has to set it before this runs.
    if (!m_player || !Collider || !m_playerController) {
        throw std::runtime_error("VRLocomotionController has a variable that is null");
    }
}

void LocomotionController::SetLocomotionMode(LocomotionMode mode) {
    using enum TeleportInputHandlerThumbstick::InputModes;
    const bool walks = mode == LocomotionMode::Continuous;
    // Stored before the machine is switched off: that can raise Interrupted, whose listener in
    // PlayerMovementController asks for the current mode.
    m_locomotionMode = mode;

    m_player->LocomotionBlock.Lock(this);
    if (m_locomotionTeleport) {
        // Needed between Blink and Dash, where the machine stays enabled and OnDisable does not
        // clear a teleport under way.
        if (!walks) m_locomotionTeleport->CancelAllTeleporting();
        m_locomotionTeleport->SetEnabled(!walks);
    }
    if (m_teleportTransitionBlink) m_teleportTransitionBlink->SetEnabled(mode == LocomotionMode::Blink);
    if (m_teleportTransitionDash) m_teleportTransitionDash->SetEnabled(mode == LocomotionMode::Dash);
    if (m_teleportInputHandlerThumbstick) {
        // While walking, the stick's tilt moves the player, so teleporting is left to its button.
        m_teleportInputHandlerThumbstick->m_inputMode =
            walks ? ThumbstickButtonTeleport : ThumbstickTeleportForwardOnly;
    }
    if (m_playerController) {
        m_playerController->m_enableContinuousMovement = walks;
        m_playerController->UpdateLocomotionMode(mode);
    }
    m_player->LocomotionBlock.Release(this);
}

void LocomotionController::SetHandBasedMovement(bool handBased) {
    if (m_playerController) m_playerController->m_useHandDirectionForMovement = handBased;
}

void LocomotionController::SetRotationMode(RotationMode mode) {
    if (m_playerController) m_playerController->m_smoothRotation = mode == RotationMode::Smooth;
}

void LocomotionController::SetRotationSpeed(int multiplier) {
    if (m_playerController) m_playerController->m_rotationSpeedMultiplier = multiplier;
}

void LocomotionController::SetMovementSpeed(float speed) {
    if (m_playerController) m_playerController->m_movementSpeed = speed;
}

void LocomotionController::SetFlipMovement(bool flip) {
    using enum StickChoice;
    // This names the turning stick; walking takes the opposite one in GetPrimaryAxis. Flipped, the
    // left stick turns and the right one walks or teleports.
    if (m_playerController) m_playerController->m_whichControllerToUse = flip ? Left : Right;
    if (m_teleportInputHandlerThumbstick)
        m_teleportInputHandlerThumbstick->m_whichControllerToUse = flip ? Right : Left;
}

void LocomotionController::SetThumbstickButtonTeleportActive(bool active) { m_locomotionTeleport->SetEnabled(active); }

}  // namespace orvex
