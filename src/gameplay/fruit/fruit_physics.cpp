/*
 * Flies a fruit in fixed physics steps. Each step takes one path: paused, it does little; passive,
 * it derives the velocity from how far the object was carried; otherwise Integrate applies
 * acceleration, then pushes, then moves the body. PausePhysics blocks only that last path, by
 * clearing m_simulateInUpdate while m_holds counts the open holds.
 */
#include "gameplay/fruit/fruit_physics.h"

#include "engine/physics/rigidbody.h"
#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {

DESCRIBE_TYPE(FruitPhysics) {
    FIELD(m_simulateInUpdate);
    FIELD(m_isRepelCollider);
    FIELD(m_repelFromOtherFruit);
    FIELD(m_repelForceFromOtherFruit);
    FIELD(m_repelColliderScale);
    FIELD(m_repelFromSpecificFruit);
    FIELD(m_repelForceFromSpecificFruit);
    FIELD(m_repelRadiusFromSpecificFruit);
    OPERATION(PausePhysics);
}

void FruitPhysics::OnCreate() {
    m_fruit = GetComponentInParent<Fruit>();
    m_lastPosition = Owner().Position();
}

void FruitPhysics::OnDisable() {
    Velocity = kZero;
    AngularVelocity = kZero;
    // A count of one makes EndHold reach zero and restore the flag, however many holds were open.
    // If only the component is disabled, the routines still running lower the count themselves.
    if (!Owner().IsActive() && m_holds > 0) {  // Their routines have been stopped.
        m_holds = 1;
        EndHold();
    }
}

void FruitPhysics::OnPhysicsStep() {
    if (m_isPaused) {
        if (IsPassive) Velocity = kZero;
        return;
    }
    if (IsPassive) {
        Velocity = (Owner().Position() - m_lastPosition) / Time::PhysicsStep();
    } else if (m_simulateInUpdate) {
        Integrate(Time::PhysicsStep());
    }
    m_lastPosition = Owner().Position();
}

float FruitPhysics::ExtraDtMultiplier() const {
    const Ref<WaveManager>& waves = WaveManager::Instance;
    return waves && waves->WaveDTAffectsFruit() ? waves->FruitDTScale() : 1;
}

void FruitPhysics::Integrate(float dt) {
    const float step = DtMultiplier * *BlitzDtMultiplier * ExtraDtMultiplier() * dt;
    // Velocity changes before the position uses it: from rest, -3.5 over a step of 0.02 gives
    // -0.07, so the first move is -0.0014 metres.
    Velocity += Acceleration * step;
    if (m_repelFromOtherFruit && m_fruit->HasLaunched) RepelFromSkeweredFruit();
    if (m_repelFromSpecificFruit) {
        const Vec3 away = Owner().Position() - m_repelFromSpecificFruit->Owner().Position();
        if (LengthSquared(away) <= Square(m_repelRadiusFromSpecificFruit))
            Velocity += Normalized(away) * step * m_repelForceFromSpecificFruit;
    }
    if (const Ref<Rigidbody>& body = m_fruit->Rigidbody()) {
        body->MovePosition(body->Position() + Velocity * step);
        body->MoveRotation(FromEuler(AngularVelocity * step) * body->Rotation());
    }
}

void FruitPhysics::RepelFromSkeweredFruit() {
    if (!FruitManager::Instance) return;
    for (const Ref<Fruit>& other : FruitManager::Instance->LiveFruit()) {
        if (!other || !other->IsSkewered() || !other->FruitPhysics()->m_isRepelCollider) continue;
        if (!other->IsTouching(m_fruit.Get(), m_repelColliderScale)) continue;
        // Not scaled by the step, and added once for each skewered fruit touched.
        Velocity += Normalized(Owner().Position() - other->Owner().Position()) * m_repelForceFromOtherFruit;
    }
}

void FruitPhysics::PausePhysics(float duration) { StartRoutine(HoldStill(duration)); }

Routine FruitPhysics::HoldStill(float duration) {
    // Only the first hold saves the flag. A second would save false and leave the fruit still for
    // good. Holds of 2 seconds at 0 and 3 seconds at 1 release it at 4.
    if (m_holds++ == 0) m_simulatedBeforeHold = m_simulateInUpdate;
    m_simulateInUpdate = false;
    co_await Seconds(duration);
    EndHold();
}

void FruitPhysics::EndHold() {
    if (--m_holds == 0) m_simulateInUpdate = m_simulatedBeforeHold;
}

}  // namespace orvex
