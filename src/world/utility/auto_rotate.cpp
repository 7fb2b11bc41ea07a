/*
 * Turns an object by its speed times the frame time. The speed can be blended in two ways: OnFrame
 * advances the blend that LerpRotationSpeed stores, while the routine writes m_rotation itself, so
 * overlapping blends overwrite each other.
 */
#include "world/utility/auto_rotate.h"

namespace orvex {

DESCRIBE_TYPE(AutoRotate) {
    FIELD(m_rotation);
    FIELD(m_space);
    OPERATION(LerpRotationSpeed);
}

void AutoRotate::LerpRotationSpeed(Vec3 newRotation, float seconds) {
    m_startRotation = m_rotation;
    m_newRotation = newRotation;
    m_speedLerpTimer = 0;
    m_speedLerpDuration = seconds;
    m_isLerpingSpeed = true;
}

Routine AutoRotate::LerpRotationSpeedRoutine(Vec3 newRotation, float seconds) {
    const Ref<AutoRotate> self = this;  // Another component may host the routine, and outlive this one.
    const Vec3 start = m_rotation;
    for (float time = 0; self && time < seconds;) {
        m_rotation = Lerp(start, newRotation, time / seconds);
        time += Time::Delta();
        co_await NextFrame();
    }
    if (self) m_rotation = newRotation;
}

void AutoRotate::OnFrame() {
    const Quat turn = FromEuler(m_rotation * Time::Delta());
    if (m_space == Space::Self) {
        Owner().Rotate(turn);
    } else {
        // Multiplying from the left turns about the world's axes, not the object's own.
        Owner().SetRotation(turn * Owner().Rotation());
    }
    if (m_isLerpingSpeed) AdvanceSpeedChange();
}

void AutoRotate::OnDisable() {
    m_isLerpingSpeed = false;
    Owner().SetLocalRotation(m_initialRotation);
}

void AutoRotate::AdvanceSpeedChange() {
    m_isLerpingSpeed = m_speedLerpTimer < m_speedLerpDuration;
    // From 0 to 90 degrees over 2 s, a timer of 0.5 gives 22.5. A duration of zero skips the
    // division and sets the new speed at once.
    m_rotation =
        m_isLerpingSpeed ? Lerp(m_startRotation, m_newRotation, m_speedLerpTimer / m_speedLerpDuration) : m_newRotation;
    m_speedLerpTimer += Time::Delta();
}

}  // namespace orvex
