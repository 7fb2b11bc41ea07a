/*
 * Switches a fruit between its kinds of motion and turns its contact with the world into a
 * landing. SetPhysicsMode changes the integrator, the spinner, the collider's trigger flag and the
 * rigidbody together, and skewering, deflection and a trigger contact go through it. Contacts
 * arrive as triggers while the fruit follows the custom physics and as collisions once it is a
 * solid body. Both routes end in HandleWorldCollision, which can sound at every contact but
 * grounds the fruit once. Pausing works across all modes, and keeps the body's velocities aside
 * until the fruit resumes.
 */
#include "core/types/layers.h"
#include "engine/animation/tween/tweens.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_manager.h"
#include "world/utility/fruit_bounce_sound_ignore.h"

namespace orvex {

void Fruit::SetPhysicsMode(PhysicsMode mode, bool inheritVelocity, float collisionDelay) {
    const Vec3 flightVelocity = m_fruitPhysics->Velocity;  // Disabling the integrator zeroes it.
    const bool isCustom = mode != PhysicsMode::RigidbodyPhysics;
    m_fruitPhysics->SetEnabled(isCustom);
    m_fruitPhysics->IsPassive = mode != PhysicsMode::CustomPhysicsActive;
    // The collider is solid in RigidbodyPhysics alone, so the mode also decides whether
    // OnTriggerEnter or OnCollisionEnter hears of a contact.
    m_collider->SetTrigger(isCustom);
    m_fruitSpinner->SetEnabled(mode == PhysicsMode::CustomPhysicsActive);

    // A hand takes the body of what it grabs, and gives it a new one on release.
    m_rigidbody = GetComponent<engine::Rigidbody>();
    if (mode == PhysicsMode::CustomPhysicsPassive) {
        if (m_rigidbody) Destroy(*m_rigidbody);
    } else {
        SetUpRigidbody(mode, collisionDelay);
        // m_physicsMode still holds the mode being left, as it is assigned last. The flight
        // velocity is therefore handed over only when the fruit was really flying.
        if (inheritVelocity && m_physicsMode == PhysicsMode::CustomPhysicsActive)
            m_rigidbody->SetVelocity(flightVelocity);
        if (LengthSquared(m_rigidbody->Velocity()) >= m_sliceableObject->MaxDeflectionVelocity())
            m_rigidbody->SetVelocity(kZero);
        // OnTriggerEnter ignores fruit that is not directly under the manager's object, so one
        // that was held elsewhere has to come back here to be able to land.
        if (FruitManager::Instance) Owner().SetParent(&FruitManager::Instance->Owner());
    }
    m_physicsMode = mode;
}

void Fruit::SetUpRigidbody(PhysicsMode mode, float collisionDelay) {
    if (!m_rigidbody) m_rigidbody = Owner().AddComponent<engine::Rigidbody>();
    const bool isFlown = mode == PhysicsMode::CustomPhysicsActive;
    m_collisionDetectionDelay = collisionDelay;
    // A positive delay starts the body without collisions; zero or less lets it collide at once.
    m_rigidbody->SetDetectCollisions(collisionDelay <= 0);
    m_rigidbody->SetUseGravity(true);
    m_rigidbody->SetCollisionDetectionMode(isFlown ? CollisionDetection::ContinuousSpeculative
                                                   : CollisionDetection::Continuous);
    // In active custom flight the integrator moves the fruit, so the body is kinematic and does
    // not answer to forces.
    m_rigidbody->SetKinematic(isFlown);
    m_rigidbody->SetInterpolate(true);
    if (m_fruitConfig) m_collider->SetMaterial(m_fruitConfig->m_physicMaterial);
}

void Fruit::SetPaused(bool paused, bool beingRemoved) {
    // The check of m_isPaused makes a repeated pause harmless: without it, the velocities of the
    // frozen body would overwrite the saved ones.
    if (m_rigidbody && paused && !m_isPaused) {
        m_rigidbodyVelocityOnPaused = m_rigidbody->Velocity();
        m_rigidbodyAngularVelocityOnPaused = m_rigidbody->AngularVelocity();
        m_rigidbody->SetConstraints(RigidbodyConstraints::FreezeAll);
    } else if (m_rigidbody && !paused && m_isPaused) {
        m_rigidbody->SetConstraints(RigidbodyConstraints::None);
        m_rigidbody->SetVelocity(std::exchange(m_rigidbodyVelocityOnPaused, kZero));
        m_rigidbody->SetAngularVelocity(std::exchange(m_rigidbodyAngularVelocityOnPaused, kZero));
    }
    m_fruitPhysics->SetPaused(paused);
    SetDtMultiplier(paused ? 0 : 1);
    if (!beingRemoved) paused ? Tweens::Pause(Owner()) : Tweens::Resume(Owner());
    m_isPaused = paused;
}

void Fruit::SetDtMultiplier(float dtMultiplier) {
    m_fruitPhysics->DtMultiplier = dtMultiplier;
    m_fruitSpinner->DtMultiplier = dtMultiplier;
}

void Fruit::Skewer(Blade& /*blade*/) {
    // Passive mode never reads the velocity flag or the delay, so their values do not matter here.
    SetPhysicsMode(PhysicsMode::CustomPhysicsPassive, true, 0);
    PlaySound(m_fruitConfig->m_skewerSound);
    OnFruitSkewered->Raise(*this);
    OnThisFruitSkewered.Raise(*this);
}

void Fruit::Deflect() {
    if (m_hasBeenDeflected || m_isGone) return;
    SetPhysicsMode(PhysicsMode::RigidbodyPhysics, false, 0);
    m_gravity = m_fruitPhysics->Acceleration * m_deflectionGravityModifier;
    m_collider->SetRadius(m_fruitConfig->m_defaultRadius);
    // SetUpRigidbody has just switched the engine's gravity on, so this has to follow the change
    // of mode. The pull comes from m_gravity instead, which is the flight's acceleration times the
    // modifier.
    m_rigidbody->SetUseGravity(false);
    m_hasBeenDeflected = true;
    OnFruitDeflected->Raise(*this);
    OnThisFruitDeflected.Raise(*this);
}

bool Fruit::CountsAsWorld(const Object& other) const {
    if (m_isGone || IsSkewered() || other.HasTag(orvex::Tags::Menu)) return false;
    return other.Layer() == Layers::Environment() || other.Layer() == Layers::FruitBounds();
}

void Fruit::OnTriggerEnter(engine::Collider& other) {
    // Contacts early in its life are ignored, so a fruit that starts out inside the bounds does
    // not land at launch.
    if (!CountsAsWorld(other.Owner()) || m_lifetime < m_collisionGracePeriod || IsGrabbed()) return;
    if (!FruitManager::Instance || Owner().Parent() != &FruitManager::Instance->Owner()) return;
    if (m_physicsMode != PhysicsMode::RigidbodyPhysics) SetPhysicsMode(PhysicsMode::RigidbodyPhysics, true, 0);
    HandleWorldCollision(other.Owner());
}

void Fruit::OnCollisionEnter(const Collision& collision) {
    if (CountsAsWorld(collision.collider->Owner())) HandleWorldCollision(collision.collider->Owner());
}

void Fruit::HandleWorldCollision(const Object& other) {
    if (FruitBounceSoundIgnore::CanPlayBounceSound(other)) PlaySound(m_fruitConfig->m_bounceSound);
    if (IsGrounded) return;
    if (m_deadWhenGrounded) {
        Owner().SetLayer(Layers::FruitDead());
        m_sliceableObject->SetEnabled(false);
    }
    // Set before the events, so that a further contact raised by a listener stops at the check
    // above and cannot ground the fruit twice.
    IsGrounded = true;
    OnFruitGrounded->Raise(*this);
    OnThisFruitGrounded.Raise(*this);
    if (m_isGone || !IsGrounded) return;  // Its fall has ended the game.
    // A negative delay means that landing does not kill the fruit; zero passes straight on to
    // KillInSeconds.
    if (m_environmentHitKillDelay >= 0) KillInSeconds(m_environmentHitKillDelay);
    BreakAttachment(0);
}

// Only this fruit's radius is multiplied by colliderScale. With two radii of 0.5 at scale 1 and a
// colliderScale of 1.2, the reach is 0.5 + 0.6 = 1.1, so centres 1 apart touch and centres exactly
// 1.1 apart do not. The absolute value keeps a mirrored fruit's radius positive.
bool Fruit::IsTouching(const Fruit* otherFruit, float colliderScale) const {
    if (!otherFruit || otherFruit == this) return false;
    const auto radiusOf = [](const Fruit& fruit) {
        return fruit.m_collider->Radius() * std::abs(fruit.Owner().WorldScale().x);
    };
    const float reach = radiusOf(*otherFruit) + radiusOf(*this) * colliderScale;
    return DistanceSquared(Owner().Position(), otherFruit->Owner().Position()) < Square(reach);
}

}  // namespace orvex
