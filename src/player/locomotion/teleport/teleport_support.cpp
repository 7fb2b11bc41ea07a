/*
 * Ties a component's event handlers to the time it is enabled, with the machine looked up before
 * they are added.
 */
#include "player/locomotion/teleport/teleport_support.h"

#include "player/locomotion/locomotion_controller.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(TeleportSupport) {}

void TeleportSupport::OnEnable() {
    LocomotionTeleport = GetComponent<orvex::LocomotionTeleport>();
    AddEventHandlers();
}

void TeleportSupport::OnDisable() {
    // The handlers dereference the machine, so they are skipped if it is gone.
    if (LocomotionTeleport) RemoveEventHandlers();
    LocomotionTeleport = nullptr;
}

Player& TeleportSupport::Rig() const { return *LocomotionTeleport->LocomotionController->m_player; }

}  // namespace orvex
