/*
 * Shows one shared fruit and turns local requests into calls on its NetworkFruit. Before networked
 * state is read, the code checks that the object is spawned, because a pooled object has no
 * session state to ask. Init dresses the fruit for its kind, SetPhysicsMode decides who simulates
 * the body, and Slice filters cuts before passing them on. Showing a cut and taking it back are
 * separate calls, so a cut can be displayed before the host has decided on it.
 */
#include "multiplayer/fruit/synced_fruit.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/pools/pooled_object.h"
#include "core/types/layers.h"
#include "engine/net/lag_compensation.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "gameplay/fruit/fruit_half.h"
#include "gameplay/fruit/fruit_manager.h"
#include "multiplayer/fruit/network_fruit.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/spawning/network_object_pool_manager.h"

namespace orvex {
namespace {

/// The local fruit lives 20 s; a shared one lives until the host is done with it.
constexpr float kSessionMaxLifetime = 1000;

// Empties the caller's handle before recycling, so a second call with the same handle does
// nothing. A half without a pool component is destroyed instead.
void ReturnToPool(Ref<FruitHalf>& half) {
    const Ref<FruitHalf> taken = std::exchange(half, nullptr);
    if (!taken) return;
    if (const Ref<PooledObject> pooled = taken->GetComponent<PooledObject>()) {
        pooled->Recycle(true);
    } else {
        Destroy(taken->Owner());
    }
}

}  // namespace

DESCRIBE_TYPE(SyncedFruit) {
    FIELD(m_hitBox);
    FIELD(m_hitBoxRoot);
}

void SyncedFruit::OnCreate() {
    // Set ahead of the base's OnCreate, so that anything done there already sees the long
    // lifetime.
    MaxLifetime = kSessionMaxLifetime;
    Fruit::OnCreate();
    m_networkFruit = GetComponent<orvex::NetworkFruit>();
    m_networkGrabbable = GetComponent<orvex::NetworkGrabbable>();
}

bool SyncedFruit::IsNetworkValid() const {
    return m_networkFruit && m_networkFruit->IsSpawned() && m_networkFruit->NetObject().IsSpawned();
}

bool SyncedFruit::IsHost() const {
    if (IsNetworkValid()) return m_networkFruit->HasStateAuthority();
    // Outside a spawn the authority cannot be asked, so the runner found for this object decides.
    // With no runner the answer is false, which keeps the body kinematic.
    const engine::net::Runner* runner = NetworkObjectPoolManager::RunnerOf(*this);
    return runner && runner->IsServer();
}

bool SyncedFruit::IsSliced() const { return IsNetworkValid() && m_networkFruit->IsSliced; }

void SyncedFruit::Init(const Ref<FruitConfig>& config, SliceDirection sliceDirection) {
    Fruit::Init(config, sliceDirection);
    m_collider->SetRadius(config->m_defaultRadius);
    m_fruitMeshRenderer->SetEnabled(true);
    // Takes the x scale for the whole sphere: scale 2, collider radius 0.1 and tolerance 1.5 give
    // a hit radius of 0.3. The collider's own radius is set separately above.
    SetHitRadius(config->m_scale.x * config->m_colliderRadius * m_sliceableObject->ColliderHitTolerance());

    // Set on each Init because a reused object may still have the grabbable layer from its last
    // kind.
    Owner().SetLayer(Layers::Fruit());
    if (config->m_isGrabbable && m_networkGrabbable) {
        Owner().SetLayer(Layers::Grabbable());
        m_networkGrabbable->SetGrip(config->m_grabbableHandPose, config->m_grabbableRelativePosition,
                                    config->m_grabbableRelativeRotation);
    }
}

void SyncedFruit::SetHitRadius(float radius) {
    if (m_hitBox) m_hitBox->m_radius = radius;
}

void SyncedFruit::Launch() {
    HasLaunched = true;
    if (m_fruitConfig && m_fruitConfig->m_launchSound) {
        m_fruitConfig->m_launchSound->Play(AudioManager::Instance(), Owner().Position());
    }
    InvokeLaunchedEvents();
}

void SyncedFruit::Slice(const SliceInfo& sliceInfo) {
    if (!IsNetworkValid() || !IsSliceable || !m_fruitConfig) return;
    // A multi-sliceable fruit is limited by time, not by IsSliced. With an interval of 0.2 s, a
    // cut 0.1 s after the last is dropped. The time is noted before NetworkFruit decides, and is
    // unscaled, so slow motion does not stretch the interval.
    if (m_fruitConfig->m_isMultiSliceable) {
        const float now = Time::UnscaledNow();
        if (now - m_lastSliceTime < m_fruitConfig->m_minSliceInterval) return;
        m_lastSliceTime = now;
    } else if (IsSliced()) {
        return;
    }
    m_networkFruit->Slice(sliceInfo);
}

bool SyncedFruit::IsGrabbed() const {
    if (!m_fruitConfig || !m_fruitConfig->m_isGrabbable || !m_networkGrabbable) return false;
    return static_cast<bool>(m_networkGrabbable->CurrentHand());
}

void SyncedFruit::KillInSeconds(float seconds) {
    m_waitKillTimer = seconds;
    m_waitingToBeKilled = true;
}

void SyncedFruit::SetPhysicsMode(PhysicsMode mode, bool /*inheritVelocity*/, float collisionDelay) {
    // The base's own motion and spinner are switched off, since the rigid body or the network
    // places the fruit; either would move it a second time.
    FruitPhysics()->SetEnabled(false);
    m_fruitSpinner->SetEnabled(false);
    m_collider->SetTrigger(false);

    m_rigidbody = GetComponent<engine::Rigidbody>();
    if (!m_rigidbody) m_rigidbody = Owner().AddComponent<engine::Rigidbody>();
    m_collisionDetectionDelay = collisionDelay;
    m_rigidbody->SetDetectCollisions(collisionDelay <= 0);
    // NetworkFruit adds its own gravity each tick, so the world's would pull the fruit down twice.
    m_rigidbody->SetUseGravity(false);
    m_rigidbody->SetCollisionDetectionMode(CollisionDetection::ContinuousSpeculative);
    // Dynamic only when both hold: the mode is RigidbodyPhysics and this peer is the host.
    // Elsewhere a simulated body would fight the replicated pose.
    m_rigidbody->SetKinematic(mode != PhysicsMode::RigidbodyPhysics || !IsHost());
    m_rigidbody->SetInterpolate(true);
    if (m_fruitConfig) m_collider->SetMaterial(m_fruitConfig->m_physicMaterial);
    if (mode != PhysicsMode::CustomPhysicsPassive && FruitManager::Instance) {
        Owner().SetParent(&FruitManager::Instance->Owner());
    }
}

void SyncedFruit::OnPhysicsStep() {
    if (!m_pendingRecycle || !m_pooledObject) return;
    // Cleared first, so one request leads to one recycle or despawn. Outside a session the object
    // goes straight to its pool; in one, the host despawns it for everybody.
    m_pendingRecycle = false;
    if (!IsNetworkValid()) {
        m_pooledObject->Recycle();
    } else if (m_networkFruit->HasStateAuthority()) {
        m_networkFruit->Runner().Despawn(m_networkFruit->NetObject());
    }
    // A client waits for the host's despawn, which returns the object to its pool.
}

void SyncedFruit::ShowSlicedVisuals(Vec3 position, Vec3 velocity, Vec3 normal) {
    if (!m_fruitConfig) return;
    SpawnSliceEffect(position, velocity, Plane::FromNormalAndPoint(normal, position));
    m_fruitMeshRenderer->SetEnabled(false);
}

void SyncedFruit::RevertSlicedVisuals() {
    m_fruitMeshRenderer->SetEnabled(true);
    // The halves' handles are emptied here too, so calling this while no halves are shown only
    // enables the renderer.
    ReturnToPool(m_cachedLeftHalf);
    ReturnToPool(m_cachedRightHalf);
}

}  // namespace orvex
