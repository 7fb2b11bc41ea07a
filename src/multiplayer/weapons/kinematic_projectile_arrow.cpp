/*
 * Computes an arrow's flight from its record and decides what the arrow does to the things it
 * meets. On a tick, ProcessAnyCollisions casts along the recent path, sorts the hits by distance
 * and sends each to a cut, a stick or a button press; sticking or pressing finishes the record,
 * while a cut lets the arrow fly on. A stick turns the query's hit into an ordinary ray hit and
 * ends in SpawnTrace. A watching peer reaches SpawnTrace by its own cast from
 * StickProjectileProxie. The ids of the hit network objects are gathered before the walk, because
 * StickArrow checks against them.
 */
#include "multiplayer/weapons/kinematic_projectile_arrow.h"

#include <algorithm>

#include <fmt/format.h>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "core/pools/object_pool.h"
#include "core/types/layers.h"
#include "core/types/slice_info.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/trail_renderer.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/slicing/sliceable_object_base.h"
#include "gameplay/surfaces/environment_material.h"
#include "gameplay/weapons/bow/arrow.h"
#include "multiplayer/props/network_environment_hit.h"
#include "multiplayer/weapons/arrow_trace.h"
#include "multiplayer/weapons/projectile_manager.h"
#include "multiplayer/weapons/stuck_object_holder.h"
#include "ui/touch/shootable_ui.h"

namespace orvex {
namespace {

using engine::net::HitType;
using engine::net::LagCompensatedHit;

// Squared metres: points less than a hundredth of a millimetre apart count as one.
constexpr float kShortestSquared = 1e-10F;
/// Stuck shots that a device remembers before it starts afresh.
constexpr std::size_t kStuckMemory = 51;

/// Tells a networked target beside `on` that the shooter hit it, while the shooter is still in the session.
void TellTarget(const Component& on, const ProjectileContext& context, Vec3 point) {
    const Ref<NetworkEnvironmentHit> target = on.GetComponent<NetworkEnvironmentHit>();
    if (!target || !target->IsSpawned()) return;
    const engine::net::Runner& runner = context.Runner();
    const engine::net::PlayerRef shooter = context.m_inputAuthority;
    // The shooter may have left while the arrow was in the air; then the target isn't told.
    if (!shooter || !runner.IsPlayerValid(shooter)) return;
    if (engine::net::NetworkObject* player = runner.GetPlayerObject(shooter)) target->GetHit(player, point);
}

// The query looks at a past state of the world, so a hitbox it returns may belong to an object
// that has despawned since. Code that dereferences the root relies on this check having passed.
bool IsLiveHitbox(const LagCompensatedHit& hit) {
    const engine::net::HitboxRoot* root = hit.hitbox ? hit.hitbox->Root() : nullptr;
    return root && root->IsSpawned();
}

}  // namespace

DESCRIBE_TYPE(KinematicProjectileArrow) {
    FIELD(m_hitMask);
    FIELD(m_proxieHitMask);
    FIELD(m_tickInThePast);
    FIELD(m_impactForceVelocityMultiplier);
    FIELD(m_penetrationDistance);
    // The code that reads the tip takes a null one as having no offset from the arrow's origin.
    FIELD(m_tip).Required();
    FIELD(m_minTickBeforeLocalPlayerCollision);
    FIELD(m_visuals);
    FIELD(m_defaultArrowVisual);
    FIELD(m_plungerArrowVisual);
}

// The closed form p + v * t + g * t * t / 2, so any tick, whole or fractional, can be asked for in
// any order and no error builds up from step to step. Fired at tick 100 with 30 m/s, at tick 106
// and 60 ticks per second t is 0.1 s: 3 m along and, at 9.81 m/s², about 5 cm down.
Vec3 KinematicProjectileArrow::GetMovePosition(const engine::net::Runner& runner, const ProjectileData& data,
                                               float tick) {
    const float t = runner.DeltaTime() * (tick - static_cast<float>(data.m_fireTick));
    // A tick at or before the launch gives the fire position; the hit test asks for such ticks
    // just after a shot. Written as a negation so that a t that is not a number ends here too.
    if (!(t > 0)) return data.FirePosition();
    return data.FirePosition() + data.FireVelocity() * t + Physics::Gravity() * (t * t / 2);
}

// The derivative of GetMovePosition, but without its stop at the launch: a tick before the fire
// tick would give a velocity run backwards. SliceSliceable passes the current tick.
Vec3 KinematicProjectileArrow::GetVelocity(const engine::net::Runner& runner, const ProjectileData& data, float tick) {
    return data.FireVelocity() +
           Physics::Gravity() * (runner.DeltaTime() * (tick - static_cast<float>(data.m_fireTick)));
}

Vec3 KinematicProjectileArrow::GetRenderPosition(ProjectileContext& context, const ProjectileData& data) {
    // The context's tick has a fraction, so the visual moves between ticks instead of jumping from
    // one to the next.
    return GetMovePosition(context.Runner(), data, context.m_floatTick);
}

void KinematicProjectileArrow::OnActivated(ProjectileContext& context, ProjectileData& data) {
    // The base moves the object to the fire position first; a trail already emitting would draw a
    // streak from the place where the object was before.
    KinematicProjectile::OnActivated(context, data);
    for (const Ref<TrailRenderer>& trail : m_trails) trail->SetEmitting(true);
    if (m_visuals) {
        m_visuals->SetActive(true);
        m_visuals->SetLocalPosition(Vec3(0));
    }
    if (m_defaultArrowVisual) m_defaultArrowVisual->SetActive(true);
    if (m_plungerArrowVisual) m_plungerArrowVisual->SetActive(false);
}

void KinematicProjectileArrow::OnTickUpdate(ProjectileContext& context, ProjectileData& data) {
    KinematicProjectile::OnTickUpdate(context, data);
    // The lifetime goes first, so a shot that runs out on this tick hits nothing more.
    if (!data.IsFinished()) ProcessAnyCollisions(context, data);
}

// Shots are known by their fire tick. With emptyWhenFull the whole set is dropped once it holds
// 51, so the next shot is then the only one in it. Without that flag the set may grow past the
// limit until the next stick empties it.
void KinematicProjectileArrow::RememberStuck(std::int32_t fireTick, bool emptyWhenFull) {
    if (emptyWhenFull && m_stuckProjectiles.size() >= kStuckMemory) m_stuckProjectiles.clear();
    m_stuckProjectiles.insert(fireTick);
}

void KinematicProjectileArrow::ProcessAnyCollisions(ProjectileContext& context, ProjectileData& data) {
    engine::net::Runner& runner = context.Runner();
    // A replayed tick would repeat cuts, sounds and stuck arrows that its first run already made.
    if (runner.IsResimulation()) return;
    // A client may see the record of a shot it has already ended read as unfinished again; the
    // memory keeps that shot from hitting twice.
    if (!runner.IsServer() && m_stuckProjectiles.contains(data.m_fireTick)) return;

    const auto tick = static_cast<float>(runner.CurrentTick());
    CalculatedInfo info;
    // With two ticks back, tick 10 tests the stretch from 8 to 10 and tick 11 the one from 9 to
    // 11, so neighbouring tests overlap and leave no gap. The stretch is the straight line between
    // two points of the curve.
    info.m_previousPos = GetMovePosition(runner, data, tick - static_cast<float>(m_tickInThePast));
    info.m_currentPos = GetMovePosition(runner, data, tick);
    info.m_direction = info.m_currentPos - info.m_previousPos;
    info.m_distance = Length(info.m_direction);
    // On the fire tick both points are the fire position. Leaving here also keeps the division
    // below from dividing by zero.
    if (!(info.m_distance > 0)) return;
    info.m_directionNormalized = info.m_direction / info.m_distance;

    // A shared buffer, refilled by every query; what must outlast the next query has to be copied
    // out.
    std::vector<LagCompensatedHit>& hits = *s_hits;
    hits.clear();
    // Cast on behalf of the shooter, so hitboxes are tested as that player saw them.
    // IncludePhysics adds ordinary colliders to the same list, which is why the walk below sorts
    // by hit type.
    runner.LagCompensation().RaycastAll(
        info.m_previousPos, info.m_directionNormalized, info.m_distance, context.m_inputAuthority, hits, m_hitMask,
        engine::net::HitOptions::IncludePhysics | engine::net::HitOptions::SubtickAccuracy);
    const Vec3 from = info.m_previousPos;
    // The walk needs the nearest hit first: the arrow cuts what stands before a wall, sticks in
    // the wall and never reaches what is behind it.
    std::sort(hits.begin(), hits.end(), [from](const LagCompensatedHit& a, const LagCompensatedHit& b) {
        return DistanceSquared(a.point, from) < DistanceSquared(b.point, from);
    });
    // Gathered before the walk, while no cut has yet despawned anything. StickArrow leaves an
    // arrow on a hitbox only if its object is in this list.
    m_networkObjectHitIDs.clear();
    for (const LagCompensatedHit& hit : hits) {
        if (hit.type == HitType::Hitbox && IsLiveHitbox(hit))
            m_networkObjectHitIDs.push_back(hit.hitbox->Root()->NetObject().Id());
    }

    // A cut may despawn what later hits belong to, and may start another query: walk a copy.
    const std::vector<LagCompensatedHit> walked = hits;
    const LagCompensatedHit* button = nullptr;
    for (const LagCompensatedHit& hit : walked) {
        // StickArrow finishes the record, so the hits behind the one it stuck in are left alone.
        if (data.IsFinished()) break;
        if (hit.type == HitType::Hitbox) {
            // Asked again here, because a cut earlier in this walk may have despawned the root.
            if (IsLiveHitbox(hit)) ProcessHitBoxCollision(info, context, data, hit);
            continue;
        }
        if (!hit.collider) continue;
        if (!hit.collider->IsTrigger()) {
            StickArrow(info, context, data, hit);
            continue;
        }
        // The arrow passes through triggers, except for a shootable control on the shooter's own
        // device. The walk stops at the first such control, so nothing behind it is touched.
        if (context.m_inputAuthority == runner.LocalPlayer() && hit.collider->Owner().Layer() == Layers::Ui() &&
            hit.collider->GetComponent<ShootableUI>()) {
            button = &hit;
            break;
        }
    }
    if (button && !data.IsFinished()) PressButton(info, context, data, *button);
}

// Ends the shot without leaving an arrow. The control must yield a collider, a ray hit and a
// surface; if one of them fails, the record stays unfinished and the arrow flies on.
void KinematicProjectileArrow::PressButton(const CalculatedInfo& info, ProjectileContext& context, ProjectileData& data,
                                           const LagCompensatedHit& hit) {
    const Ref<Collider> collider = GetColliderForLagCompensatedHit(hit);
    if (!collider) return;
    const std::optional<RaycastHit> rayHit = ConvertLagCompensatedHitToRayCastHit(info, *collider, hit);
    if (!rayHit) return;
    const Ref<EnvironmentMaterialConfig> surface = Arrow::GetEnvironmentMaterialConfigFromRayCastHit(*rayHit);
    if (!surface) return;
    ObjectPool::GetObject(surface->m_arrowImpactParticle, rayHit->point, LookRotation(info.m_directionNormalized));
    if (surface->m_arrowImpactSound) surface->m_arrowImpactSound->Play(AudioManager::Instance(), rayHit->point);
    if (const Ref<ShootableUI> control = collider->GetComponent<ShootableUI>()) control->ShootUI();
    // Later ticks test part of the same path again; the memory keeps a client from pressing the
    // control a second time with this shot.
    if (!context.Runner().IsServer()) RememberStuck(data.m_fireTick, false);
    data.SetIsFinished(true);
}

// The caller must have checked the hitbox with IsLiveHitbox, as the root is dereferenced at once.
// Sliceables are looked for before bodies, and cutting one does not finish the record.
void KinematicProjectileArrow::ProcessHitBoxCollision(const CalculatedInfo& info, ProjectileContext& context,
                                                      ProjectileData& data, const LagCompensatedHit& hit) {
    engine::net::HitboxRoot& root = *hit.hitbox->Root();
    // The sliceable sits on the hitbox root's object or above it.
    if (const Ref<SliceableObjectBase> sliceable = root.GetComponentInParent<SliceableObjectBase>()) {
        // The plane holds both the flight direction and the arrow's up, and goes through the
        // object's own position rather than the hit point. Flying along +z with +y up gives the
        // normal -x, so the object is parted into left and right.
        const Vec3 normal = Cross(info.m_directionNormalized, data.ProjectileUpDirectionOnFire());
        SliceSliceable(context, data, *sliceable, Plane::FromNormalAndPoint(normal, sliceable->Owner().Position()),
                       hit.point);
        return;
    }
    const bool ownBody = hit.hitbox->Owner().HasTag(Tags::Player) && root.InputAuthority() == context.m_inputAuthority;
    // The arrow starts close to its shooter, so it ignores that player's own body at first. With a
    // limit of 5 and a shot at tick 100, ticks 100 to 104 pass through and tick 105 can stick.
    if (ownBody && context.Runner().CurrentTick() - data.m_fireTick < m_minTickBeforeLocalPlayerCollision) return;
    StickArrow(info, context, data, hit);
}

void KinematicProjectileArrow::SliceSliceable(ProjectileContext& context, ProjectileData& data,
                                              SliceableObjectBase& sliceable, Plane plane, Vec3 hitPoint) {
    engine::net::Runner& runner = context.Runner();
    SliceInfo cut;
    cut.m_sliceableObject = sliceable;
    cut.m_slicePlane = plane;
    cut.m_sliceImpactPoint = hitPoint;
    // The velocity at this moment, with gravity's share, not the launch velocity.
    cut.m_velocity = GetVelocity(runner, data, static_cast<float>(runner.CurrentTick()));
    cut.m_slicerId = fmt::format("NetworkArrow[Player:{}]{}", context.m_inputAuthority.raw, data.TemplateId());
    const Ref<Fruit> fruit = sliceable.GetComponentInParent<Fruit>();
    // -1 stands for a sliceable that has no fruit on it or above it.
    cut.m_waveId = fruit ? fruit->WaveId : -1;
    cut.m_slicedPosition = sliceable.Owner().Position();
    cut.m_trigger = this;
    cut.m_inputAuthority = context.m_inputAuthority.AsIndex();
    cut.m_meleeWeaponSlice = false;
    sliceable.Slice(cut);
}

void KinematicProjectileArrow::StickArrow(const CalculatedInfo& info, ProjectileContext& context, ProjectileData& data,
                                          const LagCompensatedHit& hit) {
    // Set before anything that can fail, so the arrow stops here even when no stuck arrow can be
    // made below.
    data.SetIsFinished(true);
    engine::net::Runner& runner = context.Runner();
    if (!runner.IsServer()) RememberStuck(data.m_fireTick, true);
    if (runner.IsResimulation()) return;

    const Ref<Collider> collider = GetColliderForLagCompensatedHit(hit);
    if (!collider) return;
    const std::optional<RaycastHit> rayHit = ConvertLagCompensatedHitToRayCastHit(info, *collider, hit);
    if (!rayHit) return;
    // A physics hit needs no holder; the stuck arrow is set up with none.
    if (hit.type == HitType::Collider) {
        TellTarget(*collider, context, rayHit->point);
        return SpawnTrace(info, context, data, *rayHit, nullptr);
    }

    // Hitboxes alone get here. The object must have been live when the query's hits were gathered,
    // and the hitbox must carry a holder for the arrow to attach to.
    const engine::net::NetworkId id = hit.hitbox->Root()->NetObject().Id();
    if (std::find(m_networkObjectHitIDs.begin(), m_networkObjectHitIDs.end(), id) == m_networkObjectHitIDs.end())
        return;
    const Ref<StuckObjectHolder> holder = hit.hitbox->GetComponent<StuckObjectHolder>();
    if (!holder) {
        return Logging::LogError(fmt::format("this hitbox:{} does not have a StuckObjectHolder so can't attach to it",
                                             hit.hitbox->Owner().Name()),
                                 this);
    }
    TellTarget(*hit.hitbox, context, rayHit->point);
    SpawnTrace(info, context, data, *rayHit, holder.Get());
}

// The caller gets null for a hitbox whose parent has no collider. That case is logged here, so
// callers just return.
Ref<Collider> KinematicProjectileArrow::GetColliderForLagCompensatedHit(const LagCompensatedHit& hit) const {
    if (hit.type == HitType::Collider) return hit.collider;
    Object* parent = hit.hitbox ? hit.hitbox->Owner().Parent() : nullptr;
    const Ref<Collider> collider = parent ? parent->GetComponent<Collider>() : nullptr;
    if (!collider) {
        Logging::LogError(
            "This system is built that any hit box should have its parent with the collider "
            "representing it physics interaction",
            this);
    }
    return collider;
}

// The query may have hit the target where it was in the past, while the collider stands where it
// is now, so one ray along the flight can miss. Three rays are tried in turn: along the flight,
// towards the collider's point nearest the hit, and towards its centre. The first that meets the
// collider wins.
std::optional<RaycastHit> KinematicProjectileArrow::ConvertLagCompensatedHitToRayCastHit(
    const CalculatedInfo& info, Collider& collider, const LagCompensatedHit& hit) const {
    Vec3 origin = info.m_previousPos;
    const Ref<MeshCollider> mesh = collider.Owner().GetComponent<MeshCollider>();
    // A closest point can be asked of primitive and convex shapes; a concave mesh doesn't support
    // it, so it skips this step.
    const bool solidShape = &collider != mesh.Get() || mesh->IsConvex();
    // If the nearest point of the shape is the origin itself, the origin lies in or on the shape,
    // and a ray from inside may not report it. The start is therefore moved back by 0.1 against
    // the flight.
    if (solidShape && DistanceSquared(collider.ClosestPoint(origin), origin) < kShortestSquared) {
        origin = collider.WorldBounds().ClosestPoint(origin) - info.m_directionNormalized * 0.1F;
    }
    if (auto found = collider.Raycast(Ray{origin, info.m_directionNormalized})) return found;

    const Vec3 centre = collider.WorldBounds().center;
    Vec3 closest = collider.ClosestPoint(hit.point);
    // Aims a little below the surface, so that the ray crosses it instead of grazing it. A point
    // 0.5 from the centre moves to 0.4; one at 0.05 stays, as the step would carry it past the
    // centre.
    if (Distance(closest, centre) > MoveClosetPointCloserToColliderCenter)
        closest += Normalized(centre - closest) * MoveClosetPointCloserToColliderCenter;
    const Vec3 towardsClosest = closest - info.m_previousPos;
    if (LengthSquared(towardsClosest) > kShortestSquared) {
        if (auto found = collider.Raycast(Ray{origin, Normalized(towardsClosest)})) return found;
    }
    const Vec3 towardsCentre = centre - origin;
    if (LengthSquared(towardsCentre) > kShortestSquared) {
        if (auto found = collider.Raycast(Ray{origin, Normalized(towardsCentre)})) return found;
    }
    Logging::LogError("NULl Ray Should never happen", this);
    return std::nullopt;
}

// Makes this peer's own stuck arrow and pushes the body that was hit. The stuck arrow's template
// is a component on the projectile template that the record names; without it there is neither
// arrow nor push.
void KinematicProjectileArrow::SpawnTrace(const CalculatedInfo& info, ProjectileContext& context,
                                          const ProjectileData& data, const RaycastHit& hit,
                                          StuckObjectHolder* holder) {
    const ProjectileManager* manager = ProjectileManager::Of(context.Runner(), context.m_inputAuthority);
    const Ref<Projectile> kind = manager ? manager->GetTemplateFromTemplateId(data.TemplateId()) : nullptr;
    const Ref<ArrowTrace> traceTemplate = kind ? kind->GetComponent<ArrowTrace>() : nullptr;
    if (!traceTemplate) return;

    // The origin goes behind the hit point by the tip's offset and the extra distance: with the
    // tip at 0.6 and 0.005 more, it lies 0.605 back along the path.
    const float setBack = (m_tip ? m_tip->LocalPosition().z : 0) + m_penetrationDistance;
    const Vec3 position = hit.point - info.m_directionNormalized * setBack;
    const Quat rotation = LookRotation(info.m_directionNormalized, data.ProjectileUpDirectionOnFire());
    if (const Ref<ArrowTrace> trace = ObjectPool::GetObject(traceTemplate, position, rotation, nullptr))
        trace->SetUp(context, hit, info, holder);
    // The direction keeps its length here, so a faster arrow pushes harder: a tested path of 1 m
    // with a multiplier of 5 gives 5, one of 2 m gives 10.
    if (hit.rigidbody) hit.rigidbody->AddForceAtPosition(info.m_direction * m_impactForceVelocityMultiplier, hit.point);
}

// Relies on OnRender having left the object at its last shown pose, and casts forward from there
// to find where the arrow stuck.
void KinematicProjectileArrow::StickProjectileProxie(ProjectileContext& context, ProjectileData& data) {
    const Vec3 position = Owner().Position();
    const Vec3 forward = Owner().Forward();
    // The hits land in the member array, which has room for five, in no promised order; hence the
    // sort.
    std::span<RaycastHit> found =
        Physics::RaycastAll(Ray{position, forward}, m_raycastHits, ProxieRaycastMaxDistance, m_proxieHitMask);
    if (found.empty()) return;
    std::sort(found.begin(), found.end(), [position](const RaycastHit& a, const RaycastHit& b) {
        return DistanceSquared(a.point, position) < DistanceSquared(b.point, position);
    });
    const RaycastHit* chosen = nullptr;
    Ref<StuckObjectHolder> holder;
    for (const RaycastHit& hit : found) {
        if (!hit.collider) continue;
        holder = hit.collider->GetComponent<StuckObjectHolder>();
        // Something on the grabbable layer without a holder is passed over and the next hit behind
        // it is tried. The holder kept after the loop belongs to the chosen hit.
        if (holder || hit.collider->Owner().Layer() != Layers::Grabbable()) {
            chosen = &hit;
            break;
        }
    }
    if (!chosen) return;
    // If the visual hadn't moved on its last frame, the path would have no length and give no
    // push. One tip's length behind the arrow stands in for the earlier place.
    if (DistanceSquared(m_previousPos, position) < kShortestSquared)
        m_previousPos = position - forward * (m_tip ? m_tip->LocalPosition().z : 0);

    CalculatedInfo info;
    info.m_previousPos = m_previousPos;
    info.m_currentPos = position;
    info.m_direction = position - m_previousPos;
    // The object's forward serves even when the last move was too short to give a direction.
    info.m_directionNormalized = forward;
    info.m_distance = Length(info.m_direction);
    SpawnTrace(info, context, data, *chosen, holder.Get());
}

}  // namespace orvex
