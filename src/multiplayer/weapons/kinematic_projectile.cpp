/*
 * Flies a shot's visual from its record and ends that record by lifetime. OnActivated puts the
 * object at the launch pose, OnTickUpdate marks the record finished, and OnRender moves the object
 * to the place the subclass computes, turns it along the move and passes both points to the
 * trigger test. OnActivated has to run before the first OnRender, because it resets what the
 * visual keeps between frames.
 */
#include "multiplayer/weapons/kinematic_projectile.h"

#include <cmath>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/pools/object_pool.h"
#include "core/types/layers.h"
#include "engine/net/runner.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "gameplay/surfaces/environment_material.h"
#include "gameplay/weapons/bow/arrow.h"

namespace orvex {
namespace {

/// Below it a direction has none.
constexpr float kShortestSquared = 1e-10F;
// The square root of the limit above, for code that compares a plain length.
constexpr float kShortest = 0.00001F;

Vec3 UnitOrZero(Vec3 value) { return Length(value) > kShortest ? Normalized(value) : Vec3(0); }

// With the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

DESCRIBE_TYPE(KinematicProjectile) {
    FIELD(m_maxDistance);
    FIELD(m_maxTime);
    FIELD(m_arrowLength);
    FIELD(m_impactEffectSpawn);
    FIELD(m_impactEffectDistance);
    FIELD(m_impactParticlesVelocityMultiplier);
}

int KinematicProjectile::LiveTimeTicks(const engine::net::Runner& runner, const ProjectileData& data) const {
    const auto tickRate = static_cast<float>(runner.TickRate());
    const float speed = Length(data.FireVelocity());
    // At 50 m/s, 200 m take 4 s, which is 240 ticks at 60 per second; 5 s would be 300, so the
    // distance decides. At 20 m/s the distance needs 600 ticks and the time decides. A speed of
    // zero or infinity gives 0, which means no limit by distance.
    const int byDistance = speed > 0 && std::isfinite(speed) ? RoundHalfToEven(m_maxDistance / speed * tickRate) : 0;
    const int byTime = RoundHalfToEven(m_maxTime * tickRate);
    if (byDistance > 0 && byTime > 0) return std::min(byDistance, byTime);
    return byDistance > 0 ? byDistance : byTime;
}

ProjectileData KinematicProjectile::GetFireData(engine::net::Runner& /*runner*/, Vec3 firePosition, Vec3 fireVelocity,
                                                Vec3 upDirection) {
    ProjectileData data;
    data.SetFirePosition(firePosition);
    data.SetFireVelocity(fireVelocity);
    data.SetProjectileUpDirectionOnFire(upDirection);
    return data;
}

void KinematicProjectile::OnTickUpdate(ProjectileContext& context, ProjectileData& data) {
    // Added in 64 bits, so that a late fire tick plus the lifetime can't overflow.
    const std::int64_t end =
        std::max<std::int64_t>(0, std::int64_t{data.m_fireTick} + LiveTimeTicks(context.Runner(), data));
    if (context.Runner().CurrentTick() >= end) data.SetIsFinished(true);
}

void KinematicProjectile::OnActivated(ProjectileContext& context, ProjectileData& data) {
    Projectile::OnActivated(context, data);
    // Without this, a later shot by the same object would pass in silence through triggers that an
    // earlier one had met.
    m_collidersToIgnore.clear();
    Owner().SetPosition(data.FirePosition());
    Owner().SetRotation(LookRotation(UnitOrZero(data.FireVelocity()), data.ProjectileUpDirectionOnFire()));
    m_previousPos = data.FirePosition();
}

void KinematicProjectile::OnRender(ProjectileContext& context, ProjectileData& data) {
    // The object isn't moved on this frame, so a watching peer's cast starts from the last shown
    // pose.
    if (data.IsFinished()) {
        engine::net::Runner& runner = context.Runner();
        if (context.m_inputAuthority != runner.LocalPlayer() && !runner.IsServer())
            StickProjectileProxie(context, data);
        IsFinished = true;
        return;
    }
    const Vec3 position = GetRenderPosition(context, data);
    // Taken before the object moves; afterwards the old place would be lost.
    m_previousPos = Owner().Position();
    Owner().SetPosition(position);
    const Vec3 moved = position - m_previousPos;
    // Too short a move has no direction to turn to, so the last rotation stays.
    if (LengthSquared(moved) < kShortestSquared) return;
    Owner().SetRotation(LookRotation(Normalized(moved), data.ProjectileUpDirectionOnFire()));
    TestEnvironmentTriggers(m_previousPos, position);
}

void KinematicProjectile::TestEnvironmentTriggers(Vec3 previous, Vec3 position) {
    const Vec3 moved = position - previous;
    const Vec3 direction = Normalized(moved);
    // The ray starts an arrow's length behind the old place and is longer by as much: a move of
    // 0.5 m with a 0.7 m arrow tests 1.2 m. Successive rays overlap, so the list below keeps a
    // trigger from reacting twice.
    const Ray ray{previous - direction * m_arrowLength, direction};
    const std::optional<RaycastHit> hit =
        Physics::Raycast(ray, Length(moved) + m_arrowLength, LayerMask::Of(Layers::Environment()));
    if (!hit || !hit->collider || !hit->collider->IsTrigger()) return;
    if (std::find(m_collidersToIgnore.begin(), m_collidersToIgnore.end(), hit->collider) != m_collidersToIgnore.end())
        return;
    // Noted before the surface lookup, so a trigger without a surface is also looked up once per
    // shot.
    m_collidersToIgnore.push_back(hit->collider);
    const Ref<EnvironmentMaterialConfig> surface = Arrow::GetEnvironmentMaterialConfigFromRayCastHit(*hit);
    if (!surface) return;
    if (m_impactEffectSpawn) {
        const Ref<orvex::PooledObject> effect = ObjectPool::GetObject(
            surface->m_arrowImpactParticle, hit->point + m_impactEffectSpawn->Up() * m_impactEffectDistance,
            m_impactEffectSpawn->Rotation());
        if (const Ref<ParticleSystem> particles = effect ? effect->GetComponentInChildren<ParticleSystem>() : nullptr)
            particles->Settings().speed = Length(moved) * m_impactParticlesVelocityMultiplier;
    }
    if (surface->m_arrowImpactSound) surface->m_arrowImpactSound->Play(AudioManager::Instance(), hit->point);
}

}  // namespace orvex
