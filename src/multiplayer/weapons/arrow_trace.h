#pragma once

#include <cstdint>

#include "engine/physics/raycast_hit.h"
#include "multiplayer/weapons/kinematic_projectile_arrow.h"

namespace orvex {

class EnvironmentMaterialConfig;
class PersonalSpaceInvader;
class PlayerSpaceInvader;
class PooledObjectRecycleAfterDelay;
class StuckObjectHolder;

/// The stuck arrow that each device leaves where a networked arrow stuck: an instance of the arrow's template, from the
/// same pool, parented to what it hit. It shows the surface's impact effect and sound, turns a plunger head on plunger
/// surfaces, hides with its shooter, goes back to its pool after a delay, and at once when it would sit in front of the
/// local player's eyes.
class ArrowTrace : public Component {
    DECLARE_TYPE(ArrowTrace, Component);

public:
    /// Called on a fresh instance, already placed and turned. `holder` is the hit target's, or null.
    void SetUp(const ProjectileContext& context, const engine::RaycastHit& hit,
               const KinematicProjectileArrow::CalculatedInfo& calculatedInfo, StuckObjectHolder* holder);
    void SpawnImpactEffect(const engine::RaycastHit& hit, Vec3 impactVelocity);

    engine::net::PlayerRef PlayerBelongingTo;  ///< The shooter.
    /// Counts its lendings: a holder recycles it only while this is the use it recorded.
    std::uint32_t StuckGeneration() const { return m_stuckGeneration; }
    Ref<orvex::PooledObject> PooledObject() const { return m_pooledObject; }
    Ref<orvex::KinematicProjectileArrow> KinematicProjectileArrow() const { return m_kinematicProjectileArrow; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnDisable() override;
    /// Back to its pool: whatever held it as a stuck arrow holds it no longer.
    void OnRecycled();
    void RemoveFromOwnHead(const ProjectileContext& context, const engine::RaycastHit& hit);
    void Recycle();

    Ref<EnvironmentMaterialConfig> m_defaultMaterialConfig;
    Ref<EnvironmentMaterialConfig> m_plungerMaterialConfig;  ///< The surface that shows the plunger head.
    Ref<Object> m_impactEffectSpawn;
    float m_impactEffectDistance = 0.05F;
    float m_impactParticlesVelocityMultiplier = 0.025F;
    float m_recycleDelayAfterHittingMenu = 1;  ///< Seconds.
    Ref<Object> m_tip;
    float m_maxPlungerDegreeRotation = 10;
    float m_plungerRemoveFovPercent = 0.35F;  ///< Cosine of the angle off the camera's forward.
    float m_minDistanceToCamera = 0.1F;       ///< Metres.
    Ref<Object> m_visuals;
    Ref<Object> m_defaultArrowVisual;
    Ref<Object> m_plungerArrowVisual;
    Ref<Object> m_plunger;
    Ref<engine::TrailRenderer> m_trailRenderer;

    Quat m_plungerDefaultLocalRotation{1, 0, 0, 0};
    Vec3 m_plungerLocalPosition{0};
    Ref<PersonalSpaceInvader> m_personalSpaceInvader;
    Ref<PooledObjectRecycleAfterDelay> m_pooledObjectRecycleAfterDelay;
    Ref<orvex::PooledObject> m_pooledObject;
    Ref<orvex::KinematicProjectileArrow> m_kinematicProjectileArrow;
    Ref<PlayerSpaceInvader> m_playerSpaceInvader;
    std::uint32_t m_stuckGeneration = 0;
};

}  // namespace orvex
