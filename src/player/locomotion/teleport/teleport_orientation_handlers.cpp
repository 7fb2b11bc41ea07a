/*
 * Turns each aim update into a facing and a landing orientation, and passes both on through
 * `OnUpdateTeleportDestination`. Entering the aim state resets the subclass first, and later
 * updates reach it through a filter on the machine's state. The thumbstick variant reads the stick
 * through the machine's `InputHandler`, which must therefore be set before an aim begins.
 */
#include "player/locomotion/teleport/teleport_orientation_handlers.h"

#include "player/locomotion/teleport/teleport_input_handlers.h"
#include "player/locomotion/teleport/teleport_transitions.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(TeleportOrientationHandler) {}

void TeleportOrientationHandler::AddEventHandlers() {
    LocomotionTeleport->EnterStateAim.Subscribe(this, &Self::InitializeTeleportDestination);
    LocomotionTeleport->UpdateAimData.Subscribe(this, &Self::UpdateAimData);
}

void TeleportOrientationHandler::RemoveEventHandlers() {
    LocomotionTeleport->EnterStateAim.Unsubscribe(this, &Self::InitializeTeleportDestination);
    LocomotionTeleport->UpdateAimData.Unsubscribe(this, &Self::UpdateAimData);
}

void TeleportOrientationHandler::UpdateAimData(const AimData& aimData) {
    using enum orvex::LocomotionTeleport::States;
    const auto state = LocomotionTeleport->CurrentState;
    // Updates in other states are dropped, so the destination stays put once the teleport itself
    // is under way.
    if (state == Aim || state == PreTeleport) UpdateTeleportDestination(aimData);
}

Quat TeleportOrientationHandler::GetLandingOrientation(OrientationModes mode, Quat rotation) const {
    if (mode == OrientationModes::HeadRelative) return rotation;
    // Takes the rig's own yaw back out: a facing of 90 degrees on a rig turned by 30 gives 60.
    return rotation * AngleAxis(-Rig().Owner().LocalEuler().y, kUp);
}

DESCRIBE_TYPE(TeleportOrientationHandlerThumbstick) {
    FIELD(m_orientationMode);
    FIELD(m_rotateStickThreshold);
}

Vec2 TeleportOrientationHandlerThumbstick::Stick() const {
    return LocomotionTeleport->InputHandler->ActiveInputBaseDevice().GetJoystick();
}

void TeleportOrientationHandlerThumbstick::InitializeTeleportDestination() {
    m_lastValidDirection = Vec2(0);
    // The stick may already be pushed as the aim begins, so turns are measured from here and not
    // from straight ahead.
    m_initialThumbstickDirection = Stick();
}

void TeleportOrientationHandlerThumbstick::UpdateTeleportDestination(const AimData& aimData) {
    // The order matters: a lost target forgets the old direction, but a stick still held past the
    // threshold sets it again at once.
    if (!aimData.m_targetValid) m_lastValidDirection = Vec2(0);
    if (const Vec2 stick = Stick(); Length(stick) >= m_rotateStickThreshold) m_lastValidDirection = stick;

    Quat facing = Rig().TrackingSpace()->Rotation() * LocomotionTeleport->GetHeadRotationY();
    const Ref<TeleportTransition>& transition = LocomotionTeleport->TeleportTransition;
    // The zero direction fails this test, so without a swing, or a transition that allows one, the
    // player just faces where the head does.
    if (Length(m_lastValidDirection) > m_rotateStickThreshold && transition && transition->AllowsThumbstickRotation()) {
        facing *= AngleAxis(SignedAngle(m_initialThumbstickDirection, m_lastValidDirection), kDown);
    }
    LocomotionTeleport->OnUpdateTeleportDestination(aimData.m_targetValid, aimData.m_destination, facing,
                                                    GetLandingOrientation(m_orientationMode, facing));
}

}  // namespace orvex
