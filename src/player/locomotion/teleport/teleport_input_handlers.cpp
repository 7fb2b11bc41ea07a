/*
 * Turns buttons and sticks into the intention that drives the teleport machine. Entering the ready
 * or aim state starts a routine that asks GetIntention once a frame and stores the answer in the
 * machine's CurrentIntention. The rules read that stored value back, so the same input can mean
 * different things at different stages: aiming, waiting in PreTeleport, or neither. GetAimData
 * separately supplies the ray to aim along, from the head or from the hand that began the aim.
 */
#include "player/locomotion/teleport/teleport_input_handlers.h"

#include "player/pointer/vr_input_module.h"
#include "player/rig/player.h"

namespace orvex {

using Intention = TeleportInputHandler::Intention;

DESCRIBE_TYPE(TeleportInputHandler) {
    // A networked rig is given its hands' controllers when it is set up.
    FIELD(m_controllerInputRight);
    FIELD(m_controllerInputLeft);
}

void TeleportInputHandler::AddEventHandlers() {
    LocomotionTeleport->InputHandler = this;
    LocomotionTeleport->EnterStateReady.Subscribe(this, &Self::StartReady);
    LocomotionTeleport->EnterStateAim.Subscribe(this, &Self::StartAim);
}

void TeleportInputHandler::RemoveEventHandlers() {
    LocomotionTeleport->EnterStateReady.Unsubscribe(this, &Self::StartReady);
    LocomotionTeleport->EnterStateAim.Unsubscribe(this, &Self::StartAim);
}

// The chosen side's controller must be assigned before anything is read, since the fields are not
// marked as required.
ControllerInputBase& TeleportInputHandler::ControllerOn(HandSide side) const {
    return side == HandSide::Left ? *m_controllerInputLeft : *m_controllerInputRight;
}

void TeleportInputHandler::StartReady() {
    // Both states share one routine handle, so the earlier reader stops before the next starts and
    // two never write the intention at once.
    m_reading.Stop();
    m_reading = StartRoutine(TeleportReadyRoutine(LocomotionTeleport));
}

void TeleportInputHandler::StartAim() {
    m_reading.Stop();
    m_reading = StartRoutine(TeleportAimRoutine(LocomotionTeleport));
}

Routine TeleportInputHandler::TeleportReadyRoutine(Ref<orvex::LocomotionTeleport> machine) {
    for (; machine->IsEnabled(); co_await NextFrame()) {
        // Anything but Aim is dropped without being stored, so CurrentIntention keeps its former
        // value while the machine waits. The continue still passes through the loop's wait for the
        // next frame.
        if (GetIntention() != Intention::Aim) continue;
        machine->CurrentIntention = Intention::Aim;
        break;
    }
}

Routine TeleportInputHandler::TeleportAimRoutine(Ref<orvex::LocomotionTeleport> machine) {
    for (; machine->IsEnabled(); co_await NextFrame()) {
        // Stored before the test, so the value that ends the loop, None or Teleport, remains for
        // the machine to read.
        const Intention intention = machine->CurrentIntention = GetIntention();
        if (intention != Intention::Aim && intention != Intention::PreTeleport) break;
    }
}

DESCRIBE_TYPE(TeleportInputHandlerHmd) {
    FIELD(m_aimButton);
    FIELD(m_teleportButton);
    FIELD(m_fastTeleport);
}

Intention TeleportInputHandlerHmd::GetIntention() {
    if (!IsActiveAndEnabled()) return Intention::None;
    const ControllerInputBase& controller = ActiveInputBaseDevice();
    const Intention current = LocomotionTeleport->CurrentIntention;
    // Tested before the aim button, which is usually still held at this moment and would otherwise
    // hide the press by answering Aim.
    if (current == Intention::Aim && controller.GetButtonDown(m_teleportButton)) return Confirmed();
    if (current == Intention::PreTeleport)
        return controller.GetButtonUp(m_teleportButton) ? Intention::Teleport : current;
    if (controller.GetButton(m_aimButton)) return Intention::Aim;
    // When one button does both jobs, letting it go is what teleports. An idle button gives
    // Teleport too, but the ready routine ignores that, as it acts on Aim alone.
    return m_aimButton == m_teleportButton ? Intention::Teleport : Intention::None;
}

Ray TeleportInputHandlerHmd::GetAimData() const { return {Rig().HeadPosition(), Rig().Facing()}; }

DESCRIBE_TYPE(TeleportInputHandlerThumbstick) {
    FIELD(m_inputMode);
    FIELD(m_whichControllerToUse);
    FIELD(m_capacitiveAimAndTeleportButton);
    FIELD(m_thumbstickTeleportThreshold);
    FIELD(m_leftHand).Required();
    FIELD(m_rightHand).Required();
    FIELD(m_vrInputModule).Required();
}

Intention TeleportInputHandlerThumbstick::GetIntention() {
    if (!IsActiveAndEnabled()) return Intention::None;
    const Intention current = LocomotionTeleport->CurrentIntention;
    const bool pointsAtScreen =
        m_vrInputModule->IsInteractingWithUI && Rig().UIPointerHandSide() == m_initiatingController;
    // Only an aim under way is dropped, and only if the UI pointer is on the aiming hand; a
    // teleport waiting in PreTeleport goes on.
    if (current == Intention::Aim && pointsAtScreen) return Intention::None;

    switch (m_inputMode) {
        case InputModes::ThumbstickButtonTeleport: return StickButtonRule(current);
        case InputModes::SeparateButtonsForAimAndTeleport: return Super::GetIntention();
        case InputModes::CapacitiveButtonForAimAndTeleport: return ButtonRule(current);
        // The remaining modes work by tilting the stick and differ only in how Push measures the
        // tilt.
        default: return StickRule(current);
    }
}

Ray TeleportInputHandlerThumbstick::GetAimData() const {
    const Object& hand = m_initiatingController == HandSide::Left ? *m_leftHand : *m_rightHand;
    return {hand.Position(), hand.Forward()};
}

Intention TeleportInputHandlerThumbstick::StickButtonRule(Intention current) const {
    // Held comes first, so pressing again during PreTeleport returns to aiming.
    if (GetCorrectThumbstickButtonHeld()) return Intention::Aim;
    if (current == Intention::Aim && GetCorrectThumbstickButtonUp()) return Confirmed();
    // The release has already happened by PreTeleport, so the next reading teleports without
    // waiting for another.
    return current == Intention::PreTeleport ? Intention::Teleport : ButtonRule(current);
}

Intention TeleportInputHandlerThumbstick::ButtonRule(Intention current) const {
    const ControllerInputBase& controller = ActiveInputBaseDevice();
    if (current == Intention::Aim && controller.GetButtonDown(LogicalButton::Thumbstick)) return Confirmed();
    if (current == Intention::PreTeleport) {
        return m_fastTeleport || controller.GetButtonUp(LogicalButton::Thumbstick) ? Intention::Teleport : current;
    }
    // An aim starts on the press itself, not on the button being held, so a button still down from
    // before must be let go and pressed again.
    if (controller.GetButtonDown(m_capacitiveAimAndTeleportButton)) return Intention::Aim;
    // Once started, the aim lasts until the frame of the release.
    const bool keepsAiming = current == Intention::Aim && !controller.GetButtonUp(m_capacitiveAimAndTeleportButton);
    return keepsAiming ? Intention::Aim : Intention::None;
}

// Pushing a stick past the threshold aims and letting it go confirms. While aiming, only the stick
// that began the aim counts, so the other one can neither prolong nor end it.
Intention TeleportInputHandlerThumbstick::StickRule(Intention current) {
    const float left = Push(HandSide::Left, current);
    const float right = Push(HandSide::Right, current);
    const bool held = IsJoystickAboveThreshold(left, right);
    if (current == Intention::Aim) return held ? Intention::Aim : Confirmed();
    // If the stick is still pushed, control falls through to the choice below, which may start
    // aiming again.
    if (current == Intention::PreTeleport && !held) return Intention::Teleport;

    HandSide best = HandSide::Right;
    // Starting needs more than the threshold, while holding accepts exactly the threshold: with
    // 0.5, a push of 0.5 keeps an aim going but does not begin one.
    if (GetBestMagnitudeAndController(left, right, best) <= m_thumbstickTeleportThreshold) return Intention::None;
    m_initiatingController = best;
    return Intention::Aim;
}

float TeleportInputHandlerThumbstick::Push(HandSide side, Intention current) const {
    const Vec2 stick = ControllerOn(side).GetJoystick();
    // During an aim, any direction counts, so the stick can swing sideways without ending it. In a
    // forward-only mode, (0.9, 0.1) measures 0.1 before the aim, but about 0.91 during it.
    if (m_inputMode == InputModes::ThumbstickTeleport || current == Intention::Aim) return Length(stick);
    // Pulling back to (0, -0.8) gives 0.8 in the forward-and-back mode and 0 in the forward-only
    // one.
    return m_inputMode == InputModes::ThumbstickTeleportForwardBackOnly ? std::abs(stick.y) : std::max(stick.y, 0.0F);
}

float TeleportInputHandlerThumbstick::GetBestMagnitudeAndController(float leftMag, float rightMag,
                                                                    HandSide& best) const {
    bool isLeft = m_whichControllerToUse == StickChoice::Left;
    // With both sticks allowed, the hand opposite the UI pointer is taken while the UI is in use,
    // even if its stick is pushed less. Otherwise the larger push wins, and a tie goes to the
    // right.
    if (m_whichControllerToUse == StickChoice::Both) {
        isLeft =
            m_vrInputModule->IsInteractingWithUI ? Rig().UIPointerHandSide() == HandSide::Right : leftMag > rightMag;
    }
    best = isLeft ? HandSide::Left : HandSide::Right;
    return isLeft ? leftMag : rightMag;
}

bool TeleportInputHandlerThumbstick::IsJoystickAboveThreshold(float leftMag, float rightMag) const {
    return (m_initiatingController == HandSide::Left ? leftMag : rightMag) >= m_thumbstickTeleportThreshold;
}

bool TeleportInputHandlerThumbstick::AnyStickButton(bool (ControllerInputBase::*test)(LogicalButton) const) const {
    // A side outside the configured choice is skipped before its controller is touched, so with
    // Right chosen the left one is not read.
    const auto passes = [&](HandSide side) {
        return Includes(m_whichControllerToUse, side) && (ControllerOn(side).*test)(LogicalButton::Thumbstick);
    };
    return passes(HandSide::Left) || passes(HandSide::Right);
}

}  // namespace orvex
