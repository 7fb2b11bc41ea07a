/*
 * Implements the abstract controller on top of a headset device that is looked up anew for each
 * query. Buttons, stick and poses pass straight through, while finger curls and vibration keep
 * state that the frame update advances.
 */
#pragma once

#include "engine/input/tracked_controller.h"
#include "player/input/controller_input_base.h"

namespace orvex {

/// Reads one controller of the `Headset`, whatever stands behind that.
class ControllerInput : public ControllerInputBase {
    DECLARE_TYPE(ControllerInput, ControllerInputBase);

public:
    float Trigger1DButtonDownThreshold() const override { return m_trigger1DButtonDownThreshold; }
    void Vibrate(const VibrationSettingsCurve& pattern) override;
    void Vibrate(const VibrationSettingsSimple& settings) override;
    void StopVibrating() override;

    bool GetButtonDown(Button button) const override { return Reads(button, &TrackedController::Down); }
    bool GetButton(Button button) const override { return Reads(button, &TrackedController::Held); }
    bool GetButtonUp(Button button) const override { return Reads(button, &TrackedController::Up); }
    double ButtonTime() const override;
    /// Of either controller.
    bool AnyButton() const override;
    Vec2 GetJoystick() const override { return Device().Stick(); }
    bool GetFingerCurls(FingerCurls& curls) const override;
    // While this is false, the base takes no samples and the smoothed pose stays at its last
    // value.
    bool IsControllerActive() const override { return Device().IsConnected(); }
    Vec3 GetPosition() const override { return Device().Pose().position; }
    Quat GetRotation() const override { return Device().Pose().rotation; }
    TrackedPose GetAim() const override { return Device().Aim(); }

    /// The curls read off one device. They follow the buttons at a limited speed.
    struct RuntimeFingerCurls : FingerCurls {
        static constexpr float LerpSpeed = 8;  ///< Whole curls a second.

        // The default holds only until `OnCreate` puts the hand's own side here.
        ControllerSide Controller = ControllerSide::Right;
    };

protected:
    void OnCreate() override;
    void OnFrame() override;
    // The frame update is what times a vibration out, so the motor must be silenced before the
    // updates stop.
    void OnDisable() override { CancelVibration(); }

private:
    // Selects which update runs each frame; `None` leaves the motor alone.
    enum class Vibration { None, Simple, Curve };

    ControllerSide DeviceSide() const;
    const TrackedController& Device() const;
    bool Reads(Button button, bool (TrackedController::*test)(ControllerButton) const) const;
    void UpdateSimpleVibration();
    void UpdateCurveVibration();
    void PlayCurveAt(float seconds);
    void UpdateFingerCurls();

    // Handed to callers only: the button queries here go by the device's own tests.
    float m_trigger1DButtonDownThreshold = 0.45F;

    RuntimeFingerCurls m_fingerCurls;
    Vibration m_running = Vibration::None;
    // Has meaning only while `m_running` is `Curve`.
    VibrationSettingsCurve m_currentVibration;
    // A curve counts it down in scaled time, a simple vibration in unscaled time.
    float m_vibrateTimer = 0;  ///< Seconds left.
};

}  // namespace orvex
