/*
 * Turns its object a little each frame. Init picks an axis and a speed, and UpdateSpin applies
 * them, from OnFrame or from a caller when m_simulateInUpdate is off. Until Init has run the speed
 * is zero, so nothing turns.
 */
#include "gameplay/fruit/fruit_spinner.h"

namespace orvex {

DESCRIBE_TYPE(FruitSpinner) {
    FIELD(m_generateRandomSpinProperties);
    FIELD(m_alwaysFaceCamera);
    FIELD(m_useYSpin);
    FIELD(m_spinSpeed);
    FIELD(m_spinDirection);
    FIELD(m_simulateInUpdate);
    FIELD(m_initOnAwake);
}

void FruitSpinner::OnCreate() {
    if (m_initOnAwake) Init();
}

void FruitSpinner::OnFrame() {
    if (m_simulateInUpdate) UpdateSpin(Time::Delta());
}

void FruitSpinner::Init(RandomSource* generator) {
    RandomSource& random = generator ? *generator : GlobalRandom();
    if (!m_generateRandomSpinProperties) {
        m_spinAxis = GetDirectionalSpinAxis();
    } else if (!m_alwaysFaceCamera) {
        // A random spin that faces the camera skips this, because UpdateSpin then ignores the
        // axis.
        m_spinAxis = random.OnSphere();
    }
    // A fixed spin keeps its speed when Init runs again.
    if (m_generateRandomSpinProperties || m_currentSpinSpeed == 0)
        m_currentSpinSpeed = m_spinSpeed.GetRandomValue(random);
}

Vec3 FruitSpinner::GetDirectionalSpinAxis() const {
    const float tilt = RandomRange(-1.0F, 1.0F);
    switch (m_spinDirection) {
        case SpinDirection::Up: return kUp;
        case SpinDirection::Down: return kDown;
        case SpinDirection::Left: return {0, tilt, -1};
        case SpinDirection::Right: return {0, tilt, 1};
        default: return kZero;
    }
}

void FruitSpinner::UpdateSpin(float dt) {
    // At 120 degrees a second, a 0.02 second frame turns it 2.4 degrees.
    const float angle = DtMultiplier * dt * m_currentSpinSpeed;
    if (!m_alwaysFaceCamera) {
        Owner().Rotate(AngleAxis(angle, m_spinAxis));
        return;
    }
    Owner().SetRotation(AngleAxis(angle, kForward) * Owner().Rotation());
    if (m_useYSpin) Owner().Rotate(AngleAxis(angle, kUp));
}

}  // namespace orvex
