/*
 * Turns controller and headset input into the two answers that the teleport machine needs: an
 * intention and an aim ray. The base holds both controllers and remembers the hand that began the
 * aim, so that other components, such as the thumbstick orientation handler, can read the same
 * stick. The head-aimed handler adds the two buttons and the rule for a confirmed aim. The
 * thumbstick handler inherits that rule, but gives its own answers to both questions.
 */
#pragma once

#include "engine/math/shapes.h"
#include "player/input/controller_input_base.h"
#include "player/locomotion/stick_choice.h"
#include "player/locomotion/teleport/teleport_support.h"

namespace orvex {

class VRInputModule;

/// Tells the teleport machine what the player wants, and where they point.
class TeleportInputHandler : public TeleportSupport {
    DECLARE_TYPE(TeleportInputHandler, TeleportSupport);

public:
    using Intention = orvex::LocomotionTeleport::TeleportIntentions;

    // Not const, unlike `GetAimData`: working out the intention may change the handler's state,
    // such as the hand that began the aim.
    virtual Intention GetIntention() = 0;
    virtual Ray GetAimData() const = 0;

    HandSide ActiveInputDeviceSide() const { return m_initiatingController; }
    // Looked up anew on each call, so ask again for every reading: a reference kept from one aim
    // may be to the wrong hand in the next.
    ControllerInputBase& ActiveInputBaseDevice() const { return ControllerOn(m_initiatingController); }

    Ref<ControllerInputBase> m_controllerInputRight;
    Ref<ControllerInputBase> m_controllerInputLeft;

protected:
    void AddEventHandlers() override;
    void RemoveEventHandlers() override;
    ControllerInputBase& ControllerOn(HandSide side) const;

    HandSide m_initiatingController = HandSide::Left;  ///< The hand whose stick last began an aim.

private:
    void StartReady();
    void StartAim();
    // The machine comes by value, so the routine's own frame holds a reference to it even after
    // `OnDisable` has cleared the member.
    Routine TeleportReadyRoutine(Ref<orvex::LocomotionTeleport> machine);
    Routine TeleportAimRoutine(Ref<orvex::LocomotionTeleport> machine);

    RoutineHandle m_reading;
};

/// Aims with the head while one button is held, and teleports with another or on letting go.
class TeleportInputHandlerHmd : public TeleportInputHandler {
    DECLARE_TYPE(TeleportInputHandlerHmd, TeleportInputHandler);

public:
    Intention GetIntention() override;
    Ray GetAimData() const override;

protected:
    // With `m_fastTeleport` off, as by default, a confirmed aim goes through `PreTeleport` first;
    // with it on, it goes straight to `Teleport`.
    Intention Confirmed() const { return m_fastTeleport ? Intention::Teleport : Intention::PreTeleport; }

    bool m_fastTeleport = false;

private:
    // Both buttons start out the same, so confirming with a second button takes a different value
    // in one of them.
    LogicalButton m_aimButton = LogicalButton::InteractUI;
    LogicalButton m_teleportButton = LogicalButton::InteractUI;
};

/// Aims with a hand while its stick is pushed or pressed.
class TeleportInputHandlerThumbstick : public TeleportInputHandlerHmd {
    DECLARE_TYPE(TeleportInputHandlerThumbstick, TeleportInputHandlerHmd);

public:
    using ControllerSide = orvex::StickChoice;
    enum class InputModes {
        CapacitiveButtonForAimAndTeleport,
        SeparateButtonsForAimAndTeleport,
        ThumbstickTeleport,
        ThumbstickTeleportForwardBackOnly,
        ThumbstickTeleportForwardOnly,
        ThumbstickButtonTeleport,
    };

    Intention GetIntention() override;
    Ray GetAimData() const override;

    bool GetCorrectThumbstickButtonDown() const { return AnyStickButton(&ControllerInputBase::GetButtonDown); }
    bool GetCorrectThumbstickButtonHeld() const { return AnyStickButton(&ControllerInputBase::GetButton); }
    bool GetCorrectThumbstickButtonUp() const { return AnyStickButton(&ControllerInputBase::GetButtonUp); }
    // `best` is a plain reference, so the call may overwrite the variable that is passed in.
    float GetBestMagnitudeAndController(float leftMag, float rightMag, HandSide& best) const;
    /// Asked of the stick that began the aim.
    bool IsJoystickAboveThreshold(float leftMag, float rightMag) const;

    InputModes m_inputMode = InputModes::CapacitiveButtonForAimAndTeleport;
    StickChoice m_whichControllerToUse = StickChoice::Left;
    // Where the aim starts.
    Ref<Object> m_leftHand;
    Ref<Object> m_rightHand;

private:
    // `test` picks the question (down, held or up), so the three queries above share one way of
    // choosing the sticks.
    bool AnyStickButton(bool (ControllerInputBase::*test)(LogicalButton) const) const;
    Intention StickButtonRule(Intention current) const;
    Intention ButtonRule(Intention current) const;
    // The only one of the three rules that is not const, so it may record state while it decides.
    Intention StickRule(Intention current);
    float Push(HandSide side, Intention current) const;

    LogicalButton m_capacitiveAimAndTeleportButton = LogicalButton::InteractUI;
    float m_thumbstickTeleportThreshold = 0.5F;
    Ref<VRInputModule> m_vrInputModule;
};

}  // namespace orvex
