/*
 * Moves a shot arrow through each physics step and settles what it meets. `OnPhysicsStep` turns
 * the arrow along its velocity, adds lift, then sweeps the stretch ahead twice: for fruit, which
 * `Cut` slices, and for surfaces, which go to `HitSolid` or `HitTrigger`. A solid hit ends these
 * sweeps, either by making the body kinematic or by handing it to ordinary collisions. Since a hit
 * can send the arrow back to its pool at once, the code tests `m_hasFlown` again after calls that
 * may do so.
 */
#include <array>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "core/pools/object_pool.h"
#include "core/types/layers.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/trail_renderer.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_half.h"
#include "gameplay/surfaces/environment_hit.h"
#include "gameplay/surfaces/environment_material.h"
#include "gameplay/weapons/bow/arrow.h"
#include "ui/touch/shootable_ui.h"

namespace orvex {
namespace {

using HitBuffer = std::array<RaycastHit, 32>;

/// What an earlier hit of the same sweep set off may have taken it away.
bool IsStillThere(const RaycastHit& hit) { return hit.collider && hit.collider->IsActiveAndEnabled(); }

}  // namespace

Ref<EnvironmentMaterialConfig> Arrow::GetEnvironmentMaterialConfigFromRayCastHit(const RaycastHit& hit) {
    return EnvironmentMaterial::ConfigAt(hit);
}

void Arrow::OnPhysicsStep() {
    // Kinematic means waiting on the string or stuck; detecting collisions means it has glanced
    // off something and physics now moves it. In neither state does it cut or stick again.
    if (m_rigidbody->IsKinematic() || m_rigidbody->DetectsCollisions() || (m_isPaused && !m_pausedWhenShot)) return;
    const Vec3 velocity = m_rigidbody->Velocity();
    m_rigidbody->SetRotation(LookRotation(velocity, Owner().Up()));
    m_rigidbody->AddForce(kUp * LiftAt(velocity), ForceMode::Acceleration);

    // The sweep runs from the body's position a step ago to where the tip will be after this one.
    // With the last position at 0, the tip now at 1.5, and 50 m/s over a 0.02 s step, it covers
    // 2.5. Successive sweeps therefore overlap, and `Cut` and `m_collidersToIgnore` keep one thing
    // from being hit twice.
    const Vec3 stretch = m_tip->Position() + velocity * Time::PhysicsStep() - m_lastPosition;
    const Ray sweep{m_lastPosition, Normalized(stretch)};
    if (!m_pausedWhenShot) CutFruitAlong(sweep, Length(stretch), velocity);
    HitSurfacesAlong(sweep, Length(stretch), velocity);
    if (!m_hasFlown) return;  // It is back in its pool.

    m_lastPosition = m_rigidbody->Position();
    // Stored after the sweeps, so an impact found during a step scales its particles by the
    // velocity of the step before.
    m_previousVelocity = m_rigidbody->Velocity();
}

// Lift grows with the square of level speed and fades as the flight steepens. With the default
// factor, (30, 0, 0) gives 900 * 0.001 = 0.9, while (0, 30, 40) has a levelness of 0.4 and gives
// 1600 * 0.001 * 0.4 = 0.64. The cap keeps lift from outdoing gravity, so a fast arrow doesn't
// climb by it.
float Arrow::LiftAt(Vec3 velocity) const {
    const float levelness = 1 - std::abs(Normalized(velocity).y);
    const float lift = (Square(velocity.x) + Square(velocity.z)) * m_liftFactor * levelness;
    return std::min(Length(Physics::Gravity()), lift);
}

void Arrow::CutFruitAlong(const Ray& sweep, float length, Vec3 velocity) {
    HitBuffer buffer;
    for (const RaycastHit& hit :
         Physics::SphereCastAll(sweep, m_sphereCastRadius, buffer, length, LayerMask::Of(Layers::Fruit()))) {
        // An earlier cut in this loop may have recycled the arrow or removed the next collider.
        if (!m_hasFlown || !IsStillThere(hit)) continue;
        if (const auto sliceable = hit.collider->GetComponentInParent<SliceableObjectBase>()) {
            Cut(*sliceable, hit.point, velocity);
        }
    }
}

void Arrow::Cut(SliceableObjectBase& sliceable, Vec3 point, Vec3 velocity) {
    const Ref<Fruit> fruit = sliceable.GetComponentInParent<Fruit>();
    if (!fruit || fruit->IsGone()) return;  // What it has cut, or a bomb has burst, lingers for a step.
    // Fetched before `Slice`, because it is read afterwards, when the fruit may already be gone.
    const Ref<FruitConfig> config = fruit->Config();
    const SliceInfo cut{.m_sliceableObject = fruit->SliceableObject(),
                        .m_slicePlane = Plane::FromNormalAndPoint(Owner().Right(), sliceable.Owner().Position()),
                        .m_sliceImpactPoint = point,
                        .m_velocity = velocity,
                        .m_slicerType = m_weaponConfigID,
                        .m_slicerId = SlicerId(),
                        .m_waveId = fruit->WaveId,
                        .m_slicedPosition = fruit->Owner().Position(),
                        .m_trigger = this};
    sliceable.Slice(cut);

    // A bomb throws away the combo so far: after three fruit and then a bomb, those three are not
    // reported as one. The bomb still counts as a hit and restarts the time.
    if (config->m_isBomb) m_fruitCombo.clear();
    if (config->m_canBeCombo) m_fruitCombo.push_back(cut);
    m_timeSinceLastFruitSliced = 0;
    ++m_hits;
}

void Arrow::HitSurfacesAlong(const Ray& sweep, float length, Vec3 velocity) {
    const LayerMask surfaces =
        LayerMask::Of(Layers::Environment()) | LayerMask::Of(Layers::FruitChunk()) | LayerMask::Of(Layers::Ui());
    HitBuffer buffer;
    for (const RaycastHit& hit : Physics::RaycastAll(sweep, buffer, length, surfaces)) {
        if (!m_hasFlown) return;
        if (!IsStillThere(hit) || PassesThrough(*hit.collider)) continue;
        // The first solid collider ends the sweep, while triggers let the arrow go on to the next
        // hit.
        if (!hit.collider->IsTrigger()) return HitSolid(hit, velocity);
        HitTrigger(hit);
    }
}

bool Arrow::PassesThrough(const Collider& collider) const {
    if (std::ranges::any_of(m_collidersToIgnore, [&](const auto& passed) { return passed == &collider; })) return true;
    if (collider.Owner().Layer() != Layers::FruitChunk()) return false;
    const Ref<FruitHalf> half = collider.GetComponentInParent<FruitHalf>();
    // A half that isn't yet physical is flown through, so the pieces of a fresh cut needn't stop
    // the arrow that made them.
    return half && !half->IsPhysicsable();
}

void Arrow::HitSolid(const RaycastHit& hit, Vec3 velocity) {
    m_trail->SetEmitting(false);
    // The absolute value makes either side of the surface count. Head on gives 1 and sticks; 60
    // degrees off the normal gives 0.5, below the default 0.7, and glances.
    if (std::abs(Dot(Owner().Forward(), Normalized(hit.normal))) > m_velDotNormalThreshold) {
        Stick(hit, velocity);
    } else {
        m_rigidbody->SetDetectCollisions(true);
        // A glancing arrow cuts nothing more, so its combo can be closed without waiting for the
        // time to run out.
        EvaluateCombo();
    }
    ArrowImpact(hit);
}

void Arrow::Stick(const RaycastHit& hit, Vec3 velocity) {
    constexpr float kLeastStep = 0.01F;
    m_rigidbody->SetKinematic(true);
    const Vec3 step = velocity * Time::PhysicsStep();
    // The tip is moved up to the surface, but by no more than one step: with a step of 1 and the
    // surface 0.3 away, it moves 0.3 plus the penetration. A step of 0.01 or less adds no gap.
    const float gap = Length(step) > kLeastStep ? std::min(Length(step), Distance(m_tip->Position(), hit.point)) : 0;
    Owner().Translate(Normalized(step) * (gap + m_penetrationDistance));

    Object& surface = hit.collider->Owner();
    const bool isFruitHalf = surface.Layer() == Layers::FruitChunk() && hit.rigidbody;
    // A fruit half is followed through its rigidbody's object, so the arrow travels with the half.
    Owner().SetParent(isFruitHalf ? &hit.rigidbody->Owner() : &surface);
    if (surface.HasTag(Tags::Menu)) m_pooledObject->RecycleAfterDelay(m_recycleDelayAfterHittingMenu);
    if (const auto prop = surface.GetComponent<EnvironmentHit>()) {
        // Read before `GetHit`, which may do away with the prop.
        const bool maySit = prop->m_allowArrowSticking;
        prop->GetHit(m_rigidbody, hit.point);
        if (!maySit && m_hasFlown) m_pooledObject->Recycle();
    }
    if (hit.rigidbody) hit.rigidbody->AddForceAtPosition(velocity * m_impactForceVelocityMultiplier, hit.point);
    // This is the one report for a stuck arrow; `OnRecycle` sees the kinematic body and stays
    // silent.
    ArrowDead();
}

void Arrow::HitTrigger(const RaycastHit& hit) {
    // Noted first, so that the overlapping sweep of the next step doesn't set the same trigger off
    // again.
    m_collidersToIgnore.push_back(hit.collider);
    if (hit.collider->Owner().Layer() != Layers::Ui()) return ArrowImpact(hit);
    const Ref<ShootableUI> control = hit.collider->GetComponent<ShootableUI>();
    if (!control) return;
    ArrowImpact(hit);
    control->ShootUI();
    if (m_hasFlown) m_pooledObject->Recycle();
}

void Arrow::ArrowImpact(const RaycastHit& hit) {
    // A surface without a material of its own takes the default. The arrow's own sound plays even
    // if no effect can be made, whereas the surface's sound needs the effect.
    Ref<EnvironmentMaterialConfig> surface = GetEnvironmentMaterialConfigFromRayCastHit(hit);
    if (!surface) surface = m_defaultMaterialConfig;
    const auto effect = ObjectPool::GetObject(surface->m_arrowImpactParticle,
                                              hit.point + m_impactEffectSpawn->Up() * m_impactEffectDistance,
                                              m_impactEffectSpawn->Rotation());
    if (m_arrowImpactSound) m_arrowImpactSound->Play(AudioManager::Instance(), Owner().Position());
    if (!effect) return Logging::LogError("Could not create impactParticle", this);

    const Ref<ParticleSystem> particles = effect->GetComponentInChildren<ParticleSystem>();
    if (particles && surface->m_affectedByArrowSpeed) {
        // At 40 m/s and the default multiplier of 0.025, the particles get a speed of 1.
        particles->Settings().speed = Length(m_previousVelocity) * m_impactParticlesVelocityMultiplier;
    }
    if (surface->m_arrowImpactSound) surface->m_arrowImpactSound->Play(AudioManager::Instance(), hit.point);
}

}  // namespace orvex
