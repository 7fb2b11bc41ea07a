/*
 * Pushes a body along the wind each frame and turns the sky's material with the time. The gust is
 * a timer that runs up to a drawn length and back down to zero, and the extra force follows it.
 */
#include "world/life/weather.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/environment.h"

namespace orvex {

DESCRIBE_TYPE(WindZone) {}

DESCRIBE_TYPE(RigidbodyWindApplier) {
    FIELD(m_windZone);
    FIELD(m_rigidbody).Required();
    FIELD(m_mainForceAmount);
    FIELD(m_pulseFrequency);
    FIELD(m_pulseMagnitude);
    OPERATION(SetMaxValues);
}

void RigidbodyWindApplier::OnStart() {
    if (!m_windZone) m_windZone = FindComponent<WindZone>();
    SetMaxValues();
}

void RigidbodyWindApplier::SetMaxValues() {
    m_pulseMaxFreq = m_pulseFrequency.GetRandomValue();
    m_pulseMaxMagnitude = m_pulseMagnitude.GetRandomValue();
}

void RigidbodyWindApplier::OnFrame() {
    m_pulseFreqTimer += m_increasingTimer ? Time::Delta() : -Time::Delta();
    if (m_increasingTimer) {
        m_increasingTimer = m_pulseFreqTimer < m_pulseMaxFreq;
    } else if (m_pulseFreqTimer <= 0) {
        // New values are drawn at the bottom of the swing, where the pulse is about zero, so the
        // force doesn't jump.
        SetMaxValues();
        m_increasingTimer = true;
    }
    // With a length of 2 and a magnitude of 10, a timer at 0.5 adds 2.5.
    const float pulse = m_pulseMaxMagnitude * InverseLerp(0, m_pulseMaxFreq, m_pulseFreqTimer);
    if (m_windZone && m_rigidbody) m_rigidbody->AddForce(m_windZone->Owner().Forward() * (m_mainForceAmount + pulse));
}

DESCRIBE_TYPE(RotateSky) { FIELD(RotateSpeed); }

void RotateSky::OnFrame() {
    static const ShaderName kRotation = "_Rotation";
    const Ref<Environment> environment = Environment::Current();
    if (environment && environment->Sky()) environment->Sky()->SetFloat(kRotation, Time::Now() * RotateSpeed);
}

}  // namespace orvex
