#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/types/hand_side.h"
#include "core/types/slice_info.h"
#include "engine/math/gradient.h"

namespace engine {
class Rigidbody;
class TrailRenderer;
class TrajectoryPreview;
struct RaycastHit;
}  // namespace engine

namespace orvex {

class EnvironmentMaterialConfig;
class GameEventGamePaused;
class ISound;
class PooledObject;
class PooledObjectRecycleAfterDelay;
class Unlockable;

/// A pooled arrow or bolt. Its body flies with collisions off: in every step it looks along the stretch that it is
/// about to cover, cuts the fruit there, and sticks in the first surface or glances off it.
///
/// arrow.cpp has its life, and arrow_flight.cpp its hits.
class Arrow : public Component {
    DECLARE_TYPE(Arrow, Component);

public:
    static constexpr std::string_view ArrowIdPrefix = "ARROW";
    /// The player's setting for the line that shows where a shot will go.
    static inline PerRun<bool> EnableTrajectory{true};

    static Ref<EnvironmentMaterialConfig> GetEnvironmentMaterialConfigFromRayCastHit(const RaycastHit& hit);

    /// "ARROW0", "ARROW1" and so on, in the order of the shots.
    std::string SlicerId() const;
    Vec3 LaunchVelocity() const { return Owner().Forward() * m_speed * m_pullValue; }
    /// The upward acceleration that flying gives it; never more than gravity.
    float LiftAt(Vec3 velocity) const;
    const Ref<orvex::PooledObject>& PooledObject() const { return m_pooledObject; }
    const Ref<TrailRenderer>& Trail() const { return m_trail; }

    /// Readies it for a shot from where it is.
    void Initialise(HandSide hand);
    /// The share of its full speed. This also draws the line.
    void SetCurrentPullValue(float pull);
    void SetTrajectoryEnabled(bool on);
    void UpdateTrajectoryPreview(Vec3 start);
    void Fire();

    void EvaluateCombo();
    void ArrowImpact(const RaycastHit& hit);
    void ArrowDead() const;

    float m_speed = 2000;  ///< Metres a second at a full pull.

private:
    static inline PerRun<int> s_arrowId;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDisable() override;

    void OnRecycle();
    void OnGamePaused(const GameEventGamePaused& event);

    void CutFruitAlong(const Ray& sweep, float length, Vec3 velocity);
    void Cut(SliceableObjectBase& sliceable, Vec3 point, Vec3 velocity);
    void HitSurfacesAlong(const Ray& sweep, float length, Vec3 velocity);
    bool PassesThrough(const Collider& collider) const;
    void HitSolid(const RaycastHit& hit, Vec3 velocity);
    void Stick(const RaycastHit& hit, Vec3 velocity);
    void HitTrigger(const RaycastHit& hit);

    Ref<Unlockable> m_weaponConfig;  ///< Optional: its id is the slicer type of every cut.
    Ref<Object> m_tip;
    Ref<Object> m_impactEffectSpawn;  ///< Impact effects take its rotation.
    Ref<EnvironmentMaterialConfig> m_defaultMaterialConfig;
    float m_velDotNormalThreshold = 0.7F;  ///< The cosine to a surface's normal above which it sticks.
    float m_sphereCastRadius = 0.05F;
    Ref<ISound> m_arrowShootSound;         ///< Optional.
    Ref<ISound> m_arrowImpactSound;        ///< Optional.
    float m_comboTimeBetweenFruit = 0.6F;  ///< Seconds.
    float m_impactParticlesVelocityMultiplier = 0.025F;
    float m_impactForceVelocityMultiplier = 7;
    float m_penetrationDistance = 0;
    float m_liftFactor = 0.001F;  ///< Upward acceleration for each squared unit of level speed.
    Gradient m_lineGradient;      ///< Over the pull.
    // Taken off the gradient's alpha.
    float m_lineStartAlpha = 0.5F;
    float m_lineEndAlpha = 0.5F;
    float m_impactEffectDistance = 0.05F;
    float m_recycleDelayAfterHittingMenu = 1;  ///< Seconds.

    Ref<Rigidbody> m_rigidbody;
    Ref<orvex::PooledObject> m_pooledObject;
    Ref<PooledObjectRecycleAfterDelay> m_lifeTimer;  ///< May be empty.
    Ref<TrajectoryPreview> m_trajectoryPreview;
    Ref<TrailRenderer> m_trail;
    Gradient m_trailGradient;
    float m_trailWidth = 0;
    std::string m_weaponConfigID;

    int m_id = 0;
    HandSide m_weaponHand{};
    float m_pullValue = 0;
    bool m_hasFlown = false;
    bool m_isPaused = false;
    bool m_pausedWhenShot = false;  ///< It then flies through the pause, and cuts nothing.
    Vec3 m_lastPosition;
    Vec3 m_previousVelocity;
    Vec3 m_velocityBackup;
    std::vector<Ref<Collider>> m_collidersToIgnore;
    int m_hits = 0;
    std::vector<SliceInfo> m_fruitCombo;
    float m_timeSinceLastFruitSliced = -kInfinity;
};

}  // namespace orvex
