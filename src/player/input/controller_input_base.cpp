/*
 * Turns raw controller poses into a smoothed one and moves the hand's body with it. Each physics
 * step with tracking on and the controller active stores a sample in a ring, blends the latest
 * ones in tracking space and converts the result to the world. The pose getters return that last
 * blend and never sample the device themselves.
 */
#include "player/input/controller_input_base.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "platform/application_state_manager.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(ControllerInputBase) {
    type.SetOrder(-10);  // Hands and skeletons read what it has worked out.
    FIELD(m_handSide);
    FIELD(m_inputSmoothingCurrentFrameBias);
    FIELD(m_inputSmoothingSampleCount);
    FIELD(m_enableTracking);
}

void ControllerInputBase::OnCreate() { m_rigidbody = GetComponent<Rigidbody>(); }

void ControllerInputBase::OnStart() {
    Platform::ApplicationStateManagerBase::OnApplicationStateChanged->Subscribe(
        this, &ControllerInputBase::OnApplicationStateChanged);
}

void ControllerInputBase::OnApplicationStateChanged(bool paused) {
    if (paused) StopVibrating();
}

bool ControllerInputBase::AnyButton() const {
    return GetButton(Button::Hold) || GetButton(Button::Interact) || GetButton(Button::Settings) ||
           GetButton(Button::InteractUI);
}

void ControllerInputBase::GetControllerLocalPosRot(Vec3& position, Quat& rotation) const {
    position = m_calculatedControllerLocalPosition;
    rotation = m_calculatedControllerLocalRotation;
}

TrackedPose ControllerInputBase::AimFrom(const Object& follower) const {
    const TrackedPose aim = GetAim();
    // The follower's scale may mirror its model, but not where the controller points.
    return {follower.Position() + follower.Rotation() * aim.position, follower.Rotation() * aim.rotation};
}

void ControllerInputBase::GetControllerWorldPosRot(Vec3& position, Quat& rotation) const {
    GetControllerLocalPosRot(position, rotation);
    // Without a player there is no tracking space to convert from, so the pose stays in tracking
    // space.
    if (!Player::Instance) return;
    const Object& space = *Player::Instance->TrackingSpace();
    position = space.TransformPoint(position);
    rotation = space.Rotation() * rotation;
}

void ControllerInputBase::OnPhysicsStep() {
    if (m_enableTracking) TrackControllers();
}

void ControllerInputBase::TrackControllers() {
    if (!IsControllerActive()) return;
    m_controllerSamples[m_currentSample] = {GetPosition(), GetRotation(), Time::UnscaledDelta()};
    // Stops at the ring's length, from where new samples overwrite the oldest.
    m_sampleCount = std::min(m_sampleCount + 1, kRingLength);
    SmoothPose();
    // Moves on only after the smoothing, which takes `m_currentSample` as the newest sample.
    m_currentSample = (m_currentSample + 1) % kRingLength;

    if (!m_rigidbody) return;
    Vec3 position;
    Quat rotation;
    GetControllerWorldPosRot(position, rotation);
    if (AutoUpdatePosition) m_rigidbody->MovePosition(position);
    if (AutoUpdateRotation) m_rigidbody->MoveRotation(rotation);
}

void ControllerInputBase::SmoothPose() {
    const auto sampleBefore = [this](int steps) -> const ControllerSample& {
        // Adding the ring's length keeps the index from going negative: three steps before slot 1
        // is (1 + 16 - 3) % 16 = 14.
        return m_controllerSamples[(m_currentSample + kRingLength - steps) % kRingLength];
    };
    // A reach below 2 turns the smoothing off and yields the newest sample unchanged.
    const int reach = std::min(m_inputSmoothingSampleCount, m_sampleCount);

    // Its frame time is that of all the samples blended so far.
    ControllerSample mean = sampleBefore(reach < 2 ? 0 : reach);
    const auto blendIn = [&mean](const ControllerSample& sample, float bias) {
        mean.m_frameTime += sample.m_frameTime;
        // Weighting by share of the time so far makes a running mean. Early on, the starting slot
        // may be unfilled; its frame time is 0, so the first blend gets weight 1 and replaces it
        // entirely.
        const float weight = mean.m_frameTime > 0 ? bias * sample.m_frameTime / mean.m_frameTime : 1;
        mean.m_position = Lerp(mean.m_position, sample.m_position, weight);
        mean.m_rotation = Slerp(mean.m_rotation, sample.m_rotation, weight);
    };
    if (reach >= 2) {
        for (int steps = reach - 1; steps >= 0; --steps) blendIn(sampleBefore(steps), 1);
        // The newest sample goes in a second time. With equal frame times, a reach of 3 and a bias
        // of 2, this blend weighs 2/5, so the newest ends at 0.55 and the three older ones at 0.15
        // each.
        blendIn(sampleBefore(0), m_inputSmoothingCurrentFrameBias);
    }
    m_calculatedControllerLocalPosition = mean.m_position;
    m_calculatedControllerLocalRotation = mean.m_rotation;
}

}  // namespace orvex
