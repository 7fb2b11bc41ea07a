/*
 * Dresses a pooled arrow as the one left stuck in a target. SetUp clears what the last use left,
 * parents the arrow to the holder or the collider, starts the recycle delay, plays the impact
 * effect and registers with the shooter's PlayerSpaceInvader; last, it checks whether the arrow
 * sits in the local player's view. Instances are reused, so m_stuckGeneration tells one use from
 * the next, and OnDisable undoes the registration.
 */
#include "multiplayer/weapons/arrow_trace.h"

#include <algorithm>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "core/pools/object_pool.h"
#include "core/pools/pooled_object.h"
#include "core/pools/pooled_object_recycle_after_delay.h"
#include "core/types/layers.h"
#include "engine/math/quaternion.h"
#include "engine/net/lag_compensation.h"
#include "engine/net/runner.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/trail_renderer.h"
#include "gameplay/surfaces/environment_material.h"
#include "gameplay/weapons/bow/arrow.h"
#include "multiplayer/comfort/personal_space_invader.h"
#include "multiplayer/comfort/player_space_invader.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/weapons/projectile_manager.h"
#include "multiplayer/weapons/stuck_object_holder.h"

namespace orvex {
namespace {

// Lengths below this count as zero, which keeps Normalized from dividing by nothing.
constexpr float kShortest = 0.00001F;

}  // namespace

DESCRIBE_TYPE(ArrowTrace) {
    FIELD(m_defaultMaterialConfig).Required();
    FIELD(m_plungerMaterialConfig);
    FIELD(m_impactEffectSpawn).Required();
    FIELD(m_impactEffectDistance);
    FIELD(m_impactParticlesVelocityMultiplier);
    FIELD(m_recycleDelayAfterHittingMenu);
    FIELD(m_tip).Required();
    FIELD(m_maxPlungerDegreeRotation);
    FIELD(m_plungerRemoveFovPercent);
    FIELD(m_minDistanceToCamera);
    FIELD(m_visuals);
    FIELD(m_defaultArrowVisual);
    FIELD(m_plungerArrowVisual);
    FIELD(m_plunger);
    FIELD(m_trailRenderer);
}

void ArrowTrace::OnCreate() {
    if (m_plunger) {
        // For a unit quaternion the conjugate is the inverse, so this is the plunger's rotation
        // relative to the arrow. SpawnImpactEffect multiplies it back onto the arrow's rotation to
        // undo an earlier turn.
        m_plungerDefaultLocalRotation = glm::conjugate(Owner().Rotation()) * m_plunger->Rotation();
        // Taken once in the arrow's own space, so RemoveFromOwnHead can place it from the arrow's
        // present pose. Without a plunger it stays zero, which is the arrow's origin.
        m_plungerLocalPosition = Owner().InverseTransformPoint(m_plunger->Position());
    }
    m_personalSpaceInvader = GetComponent<PersonalSpaceInvader>();
    m_pooledObjectRecycleAfterDelay = GetComponent<PooledObjectRecycleAfterDelay>();
    m_pooledObject = GetComponent<orvex::PooledObject>();
    m_kinematicProjectileArrow = GetComponent<orvex::KinematicProjectileArrow>();
    if (m_pooledObject) m_pooledObject->OnRecycle.Subscribe(this, &ArrowTrace::OnRecycled);
}

void ArrowTrace::OnDestroy() {
    if (m_pooledObject) m_pooledObject->OnRecycle.Unsubscribe(this, &ArrowTrace::OnRecycled);
}

// Together with the step in SetUp, this gives each use a number of its own: the first set-up makes
// it 1, the recycling 2, the next set-up 3. A holder that recorded 1 then no longer matches and
// leaves the arrow alone.
void ArrowTrace::OnRecycled() { ++m_stuckGeneration; }

void ArrowTrace::OnDisable() {
    if (m_playerSpaceInvader && m_personalSpaceInvader)
        m_playerSpaceInvader->RemoveSpaceInvader(*m_personalSpaceInvader);
    m_playerSpaceInvader = nullptr;
}

void ArrowTrace::Recycle() {
    if (m_pooledObject) {
        m_pooledObject->Recycle();
    } else {
        Destroy(Owner());
    }
}

void ArrowTrace::SetUp(const ProjectileContext& context, const RaycastHit& hit,
                       const KinematicProjectileArrow::CalculatedInfo& calculatedInfo, StuckObjectHolder* holder) {
    // An instance may still be registered with the shooter of its previous use; without this it
    // would stay tied to both.
    if (m_playerSpaceInvader && m_personalSpaceInvader)
        m_playerSpaceInvader->RemoveSpaceInvader(*m_personalSpaceInvader);
    m_playerSpaceInvader = nullptr;
    // Stepped before AddStuckObject below, so that the holder meets the arrow under the number of
    // this use.
    ++m_stuckGeneration;
    if (m_visuals) {
        m_visuals->SetActive(true);
        m_visuals->SetLocalPosition(Vec3(0));
    }
    // A previous use may have ended on a plunger surface with the visuals swapped;
    // SpawnImpactEffect swaps them again if this hit calls for it.
    if (m_defaultArrowVisual) m_defaultArrowVisual->SetActive(true);
    if (m_plungerArrowVisual) m_plungerArrowVisual->SetActive(false);

    PlayerBelongingTo = context.m_inputAuthority;
    if (m_kinematicProjectileArrow) m_kinematicProjectileArrow->IsTrace = true;
    if (m_trailRenderer) m_trailRenderer->SetEmitting(false);

    if (holder) {
        Object& parent = holder->StuckObjectParent();
        if (holder->IsShield()) {
            const Plane plane = Plane::FromNormalAndPoint(-parent.Right(), parent.Position());
            // The tip is projected onto the shield's plane, so the distance to the centre ignores
            // how deep the arrow went in.
            const Vec3 onPlane = plane.ClosestPoint(m_tip->Position());
            const float away = Distance(parent.Position(), onPlane);
            const Vec3 towardsCentre = parent.Position() - onPlane;
            // Only a hit outside the radius is corrected, by the excess: with a radius of 0.5 and
            // the tip 0.8 from the centre, the shift is 0.3 long. The second test covers a tip at
            // the very centre, which gives no direction to move in.
            if (away > holder->Radius() && away > kShortest)
                Owner().Translate(Normalized(towardsCentre) * (away - holder->Radius()));
        }
        Owner().SetParent(&parent);
        if (m_pooledObject) holder->AddStuckObject(*m_pooledObject);
    } else if (hit.collider) {
        Owner().SetParent(&hit.collider->Owner());
    }

    if (m_pooledObjectRecycleAfterDelay) {
        if (hit.collider && hit.collider->Owner().HasTag(Tags::Menu)) {
            m_pooledObjectRecycleAfterDelay->RecycleAfterDelay(m_recycleDelayAfterHittingMenu);
        } else {
            m_pooledObjectRecycleAfterDelay->RecycleAfterDelay();
        }
    }

    SpawnImpactEffect(hit, calculatedInfo.m_direction);

    if (context.m_runner) {
        NetworkPlayer* shooter = ProjectileManager::FindNetworkPlayer(context.Runner(), context.m_inputAuthority);
        if (const Ref<PlayerSpaceInvader> invader = shooter ? shooter->PlayerSpaceInvader() : nullptr) {
            // Remembered even when this arrow has no PersonalSpaceInvader; the removals in
            // OnDisable and SetUp test for both.
            m_playerSpaceInvader = invader;
            if (m_personalSpaceInvader) invader->AddSpaceInvader(*m_personalSpaceInvader);
        }
        // May hand the arrow back to its pool, so it comes after the other steps of the set-up.
        RemoveFromOwnHead(context, hit);
    }
}

void ArrowTrace::RemoveFromOwnHead(const ProjectileContext& context, const RaycastHit& hit) {
    if (!hit.collider) return;
    Ref<NetworkHead> head = hit.collider->GetComponentInParent<NetworkHead>();
    // A player's hitboxes hang from a root of their own beside the head, which this device hides for its own player:
    // an arrow stuck there is in that player's face as much as one stuck in the head.
    if (!head && hit.collider->GetComponent<engine::net::HitboxRoot>()) {
        if (const Ref<NetworkPlayer> player = hit.collider->GetComponentInParent<NetworkPlayer>())
            head = player->NetworkHead();
    }
    // Only the player whose head was hit removes the arrow, on their own device; the others keep
    // seeing it there.
    if (!head || !head->IsSpawned() || head->InputAuthority() != context.Runner().LocalPlayer()) return;
    const Ref<LocalPlayer> local = *LocalPlayer::LocalPlayerInstance;
    const Ref<Camera> camera = local ? local->Camera() : nullptr;
    if (!camera) return;
    Vec3 plunger = Owner().TransformPoint(m_plungerLocalPosition);
    const Vec3 eye = camera->Owner().Position();
    const float distance = Distance(plunger, eye);
    // The factor is negative, so the point moves back along the shaft: at 0.04 from the eye with a
    // minimum of 0.1, it moves 0.06 against the tip's forward. The view test below then uses a
    // point further out.
    if (distance < m_minDistanceToCamera) plunger += m_tip->Forward() * (distance - m_minDistanceToCamera);
    const Vec3 towards = plunger - eye;
    // A point on the eye itself has no direction to test, and is in the way in any case.
    if (LengthSquared(towards) < kShortest * kShortest) return Recycle();
    // Compares cosines, so a larger value means nearer the centre of the view. With 0.35, the
    // limit is about 70 degrees: an arrow 60 degrees off gives 0.5 and goes, one 80 degrees off
    // gives 0.17 and stays.
    if (Dot(camera->Owner().Forward(), Normalized(towards)) > m_plungerRemoveFovPercent) Recycle();
}

void ArrowTrace::SpawnImpactEffect(const RaycastHit& hit, Vec3 impactVelocity) {
    if (!hit.collider) return;
    Ref<EnvironmentMaterialConfig> surface = Arrow::GetEnvironmentMaterialConfigFromRayCastHit(hit);
    // A surface without a material of its own gets the default effect and sound.
    if (!surface) surface = m_defaultMaterialConfig;
    if (!surface) return;
    const Ref<orvex::PooledObject> effect = ObjectPool::GetObject(
        surface->m_arrowImpactParticle, hit.point + m_impactEffectSpawn->Up() * m_impactEffectDistance,
        m_impactEffectSpawn->Rotation());
    if (!effect) return Logging::LogError("Could not create impactParticle", this);
    if (surface->m_affectedByArrowSpeed) {
        // The speed follows the length of the given vector: with the multiplier at 0.025, a length
        // of 40 gives particles a speed of 1.
        if (const Ref<ParticleSystem> particles = effect->GetComponentInChildren<ParticleSystem>())
            particles->Settings().speed = Length(impactVelocity) * m_impactParticlesVelocityMultiplier;
    }
    if (surface->m_arrowImpactSound) surface->m_arrowImpactSound->Play(AudioManager::Instance(), hit.point);

    if (!m_plunger) return;
    // Compares the config object itself, so only a surface that uses exactly this one shows the
    // plunger head.
    if (surface == m_plungerMaterialConfig) {
        const Vec3 backward = -Owner().Forward();
        // Limits how far the head tilts from straight back towards the surface normal. An arrow
        // that comes in 30 degrees off the normal has an angle of 150 between its forward and the
        // normal; with the maximum at 10, the head tilts by 10.
        const float turn = std::min(Angle(Owner().Forward(), hit.normal), m_maxPlungerDegreeRotation);
        const Quat look = RotateTowards(LookRotation(backward), LookRotation(hit.normal), turn);
        m_plunger->SetRotation(look);
        if (m_defaultArrowVisual) m_defaultArrowVisual->SetActive(false);
        if (m_plungerArrowVisual) m_plungerArrowVisual->SetActive(true);
    } else {
        // The plunger may still be turned from an earlier use of this instance, so its original
        // pose on the arrow is put back.
        m_plunger->SetRotation(Owner().Rotation() * m_plungerDefaultLocalRotation);
    }
}

}  // namespace orvex
