/*
 * Maps button roles to the headset's controller on the hand's side, drives its motor and derives
 * finger curls from its controls. Each frame runs the base's button timing first, then the running
 * vibration, then the curls. Simple and curve vibrations share one mode and one timer, so starting
 * either replaces the other.
 */
#include "player/input/controller_input.h"

#include <algorithm>

#include "engine/input/headset.h"

namespace orvex {
namespace {

constexpr float kGripRest = 0.001F;     ///< The grip is squeezed when its axis is above this.
constexpr float kVibrationTimeOut = 2;  ///< Seconds after which a motor that has not been told again gives up.

constexpr std::array kThumbControls{ControllerTouch::LowerFace, ControllerTouch::UpperFace, ControllerTouch::ThumbRest,
                                    ControllerTouch::Stick};

}  // namespace

DESCRIBE_TYPE(ControllerInput) { FIELD(m_trigger1DButtonDownThreshold); }

ControllerSide ControllerInput::DeviceSide() const {
    return m_handSide == HandSide::Left ? ControllerSide::Left : ControllerSide::Right;
}

const TrackedController& ControllerInput::Device() const { return Headset::Get().Controller(DeviceSide()); }

// `test` is one of `Down`, `Held` or `Up`, so the three button queries share this one mapping.
// Both interact roles read the trigger: a single pull answers to both.
bool ControllerInput::Reads(Button button, bool (TrackedController::*test)(ControllerButton) const) const {
    const auto reads = std::bind_front(test, &Device());
    switch (button) {
        case Button::InteractUI:
        case Button::Interact: return reads(ControllerButton::Trigger);
        case Button::Hold: return reads(ControllerButton::Grip);
        case Button::Thumbstick: return reads(ControllerButton::Stick);
        case Button::Pause:
        case Button::Settings:
            return reads(ControllerButton::UpperFace) ||
                   (m_handSide == HandSide::Left && reads(ControllerButton::Menu));
    }
    return false;
}

double ControllerInput::ButtonTime() const { return Headset::Get().Time(); }

bool ControllerInput::AnyButton() const { return Headset::Get().AnyButtonHeld(); }

bool ControllerInput::GetFingerCurls(FingerCurls& curls) const {
    curls = m_fingerCurls;
    return true;
}

void ControllerInput::OnCreate() {
    ControllerInputBase::OnCreate();
    // Read once, so the hand's side must be set before this runs for the curls to come from the
    // same device as the buttons.
    m_fingerCurls.Controller = DeviceSide();
}

void ControllerInput::OnFrame() {
    // A long press that begins in here may start a curve, which the calls below then advance in
    // the same frame.
    ControllerInputBase::OnFrame();
    if (m_running == Vibration::Simple) UpdateSimpleVibration();
    if (m_running == Vibration::Curve) UpdateCurveVibration();
    UpdateFingerCurls();
}

void ControllerInput::UpdateFingerCurls() {
    const TrackedController& device = Headset::Get().Controller(m_fingerCurls.Controller);
    // Unscaled, so fingers still move while the game's time stands still. A frame of 0.0125 s
    // gives a step of 0.1, and a full curl takes ten such frames.
    const float step = RuntimeFingerCurls::LerpSpeed * Time::UnscaledDelta();
    const bool isThumbDown = std::ranges::any_of(kThumbControls, std::bind_front(&TrackedController::Touches, &device));

    FingerCurls& curls = m_fingerCurls;
    curls.m_thumbCurl = MoveTowards(curls.m_thumbCurl, isThumbDown ? 1 : 0, step);
    // The trigger's travel is the index curl as it stands, without the speed limit of the other
    // fingers.
    curls.m_indexCurl = device.Trigger();
    curls.m_middleCurl = MoveTowards(curls.m_middleCurl, device.Grip() > kGripRest ? 1 : 0, step);
    curls.m_ringCurl = curls.m_pinkyCurl = curls.m_middleCurl;
}

void ControllerInput::Vibrate(const VibrationSettingsCurve& pattern) {
    m_running = Vibration::Curve;
    m_currentVibration = pattern;
    m_vibrateTimer = pattern.GetDuration();
    PlayCurveAt(0);
}

void ControllerInput::Vibrate(const VibrationSettingsSimple& settings) {
    // An amplitude of zero leaves nothing to update, which is how a cancel ends either kind.
    m_running = settings.m_amplitude > 0 ? Vibration::Simple : Vibration::None;
    // A duration of 0 runs for 2 s; one of 0.1 is kept.
    m_vibrateTimer = settings.m_duration > 0 ? settings.m_duration : kVibrationTimeOut;
    Headset::Get().Vibrate(DeviceSide(), settings.m_frequency, settings.m_amplitude);
}

void ControllerInput::StopVibrating() { Headset::Get().Vibrate(DeviceSide(), 0, 0); }

void ControllerInput::UpdateSimpleVibration() {
    // Tested first, so that even the shortest buzz lasts a frame.
    if (m_vibrateTimer <= 0) return CancelVibration();
    m_vibrateTimer -= Time::UnscaledDelta();
}

void ControllerInput::UpdateCurveVibration() {
    if (m_vibrateTimer <= 0) return CancelVibration();
    // Returns before the timer is touched, so the curve resumes where it was.
    if (Time::Scale() <= 0) return StopVibrating();

    m_vibrateTimer -= Time::Delta();
    // Ends here rather than evaluate the curves past their end. At exactly 0 the last point still
    // plays, and the next frame cancels.
    if (m_vibrateTimer < 0) return CancelVibration();
    // Time left becomes time elapsed: a 1 s curve with 0.75 s left plays at 0.25.
    PlayCurveAt(m_currentVibration.GetDuration() - m_vibrateTimer);
}

void ControllerInput::PlayCurveAt(float seconds) {
    Headset::Get().Vibrate(DeviceSide(), m_currentVibration.m_frequencyCurve.Evaluate(seconds),
                           m_currentVibration.m_amplitudeCurve.Evaluate(seconds));
}

}  // namespace orvex
