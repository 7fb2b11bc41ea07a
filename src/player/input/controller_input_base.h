#pragma once

#include <array>

#include "core/types/hand_side.h"
#include "engine/input/headset_state.h"
#include "engine/scene/component.h"
#include "player/input/button_press.h"
#include "player/input/logical_button.h"
#include "player/input/vibration.h"

namespace engine {
class Rigidbody;
}

namespace orvex {

/// Each from 0, open, to 1, curled.
struct FingerCurls {
    float m_thumbCurl = 0;
    float m_indexCurl = 0;
    float m_middleCurl = 0;
    float m_ringCurl = 0;
    float m_pinkyCurl = 0;
};

/// One hand's controller: its buttons by role, its motor, and a smoothed pose that moves the body on its object.
class ControllerInputBase : public Component {
    DECLARE_TYPE(ControllerInputBase, Component);

public:
    using HandSide = orvex::HandSide;
    using Button = LogicalButton;
    using ButtonPress = orvex::ButtonPress;
    using FingerCurls = orvex::FingerCurls;
    using VibrationSettingsCurve = orvex::VibrationSettingsCurve;
    using VibrationSettingsSimple = orvex::VibrationSettingsSimple;

    /// How far the trigger must be pulled to count as pressed.
    virtual float Trigger1DButtonDownThreshold() const = 0;
    /// Either kind replaces the vibration that is running.
    virtual void Vibrate(const VibrationSettingsCurve& pattern) = 0;
    virtual void Vibrate(const VibrationSettingsSimple& settings) = 0;
    /// Silences the motor. A running curve is kept, and goes on in the next frame in which time passes.
    virtual void StopVibrating() = 0;
    /// Silences the motor for good.
    void CancelVibration() { Vibrate(VibrationSettingsSimple{}); }

    // Pressed in this frame, held, and released in this frame.
    virtual bool GetButtonDown(Button button) const = 0;
    virtual bool GetButton(Button button) const = 0;
    virtual bool GetButtonUp(Button button) const = 0;
    /// Seconds on the controller's own clock, at which its buttons were read in this frame. It keeps pace with real
    /// time where a frame after a stall counts only in part.
    virtual double ButtonTime() const = 0;
    /// Each axis from -1 to 1.
    virtual Vec2 GetJoystick() const = 0;
    virtual bool AnyButton() const;
    virtual bool GetFingerCurls(FingerCurls& curls) const = 0;
    virtual bool IsControllerActive() const = 0;

    // The raw pose, in tracking space.
    virtual Vec3 GetPosition() const = 0;
    virtual Quat GetRotation() const = 0;
    /// Where it points, within its pose: rays start there and run along its forward. Without a better idea, it points
    /// with the hand.
    virtual TrackedPose GetAim() const { return {}; }
    /// Where it points in the world, from `follower`, an object that follows its pose.
    TrackedPose AimFrom(const Object& follower) const;

    // The smoothed pose, in tracking space and in the world.
    void GetControllerLocalPosRot(Vec3& position, Quat& rotation) const;
    void GetControllerWorldPosRot(Vec3& position, Quat& rotation) const;

    HandSide m_handSide = HandSide::Right;
    bool m_enableTracking = true;
    ButtonPress ButtonSettings{Button::Settings};

    // Switched off by whoever moves the hand for a while.
    bool AutoUpdatePosition = true;
    bool AutoUpdateRotation = true;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override { ButtonSettings.Update(*this); }
    virtual void TrackControllers();

private:
    struct ControllerSample {
        Vec3 m_position;
        Quat m_rotation;
        float m_frameTime = 0;
    };

    static constexpr int kRingLength = 16;

    void SmoothPose();
    void OnApplicationStateChanged(bool paused);

    float m_inputSmoothingCurrentFrameBias = 2;  ///< The extra weight of the newest sample.
    int m_inputSmoothingSampleCount = 3;         ///< How many samples the smoothing reaches back.

    std::array<ControllerSample, kRingLength> m_controllerSamples{};
    int m_currentSample = 0;
    int m_sampleCount = 0;
    Ref<Rigidbody> m_rigidbody;
    Vec3 m_calculatedControllerLocalPosition;
    Quat m_calculatedControllerLocalRotation;
};

}  // namespace orvex
