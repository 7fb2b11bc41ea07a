/*
 * Moves the player once the machine enters its teleporting state, either behind a blink of the
 * screen or by a dash over several frames. The base registers itself as the machine's transition
 * while enabled. Both routines keep `m_isTransitioning` set while they run.
 */
#include "player/locomotion/teleport/teleport_transitions.h"

#include "player/locomotion/player_movement_controller_base.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"

namespace orvex {

DESCRIBE_TYPE(TeleportTransition) {}

void TeleportTransition::AddEventHandlers() {
    LocomotionTeleport->EnterStateTeleporting.Subscribe(this, &Self::LocomotionTeleportOnEnterStateTeleporting);
    LocomotionTeleport->TeleportTransition = this;
}

void TeleportTransition::RemoveEventHandlers() {
    LocomotionTeleport->EnterStateTeleporting.Unsubscribe(this, &Self::LocomotionTeleportOnEnterStateTeleporting);
    // Another transition may have registered since, and must not be cleared.
    if (LocomotionTeleport->TeleportTransition == this) LocomotionTeleport->TeleportTransition = nullptr;
}

DESCRIBE_TYPE(TeleportTransitionBlink) { FIELD(m_transitionDuration); }

void TeleportTransitionBlink::LocomotionTeleportOnEnterStateTeleporting() {
    if (!Rig().LocomotionBlock.IsLocked()) StartRoutine(BlinkRoutine(LocomotionTeleport));
}

Routine TeleportTransitionBlink::BlinkRoutine(Ref<orvex::LocomotionTeleport> machine) {
    machine->m_isTransitioning = true;
    co_await Rig().ScreenFade()->Blink(m_transitionDuration, {machine.Get(), &orvex::LocomotionTeleport::DoTeleport});
    machine->m_isTransitioning = false;
}

DESCRIBE_TYPE(TeleportTransitionDash) { FIELD(m_dashSpeed); }

Routine TeleportTransitionDash::DashRoutine(Ref<orvex::LocomotionTeleport> machine) {
    machine->m_isTransitioning = true;
    const Vec3 start = machine->GetCharacterPosition();
    // The level offset from head to rig: added to the destination, it brings the head over the
    // spot and not the rig's origin.
    const Vec3 headToRig = ProjectOnPlane(Owner().Position() - Rig().HeadPosition(), kUp);
    Rig().m_movementController->SetDesiredYRotationToCameraView();

    // At a speed of 12, a distance of 6 takes half a second. A distance of zero skips the loop,
    // and with it the division by zero.
    const float duration = Distance(start, machine->GetTeleportDestination() + headToRig) / m_dashSpeed;
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::Delta();
        machine->DoWarp(start, headToRig, elapsed / duration);
        co_await NextFrame();
        // Clearing the flag from elsewhere cancels the dash where it is, without the final warp.
        if (!machine->m_isTransitioning) co_return;
    }
    // The last step in the loop may overshoot 1, so the dash ends on exactly 1.
    machine->DoWarp(start, headToRig, 1);
    machine->m_isTransitioning = false;
}

}  // namespace orvex
