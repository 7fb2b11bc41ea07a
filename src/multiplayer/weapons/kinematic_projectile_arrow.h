#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/math/shapes.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/layer_mask.h"
#include "multiplayer/weapons/kinematic_projectile.h"

namespace orvex {

class SliceableObjectBase;
class StuckObjectHolder;

/// The networked arrow. Its flight follows from its record under the engine's gravity. Each tick the host and the
/// shooter test the path of the last two ticks as the shooter saw the world: the arrow cuts what can be sliced and
/// flies on, presses a shootable button on the shooter's own device, and sticks into anything solid, where every peer
/// leaves a stuck arrow of its own. Watching peers test nothing: when the record ends they cast from the arrow's last
/// shown place to find where it stuck.
class KinematicProjectileArrow : public KinematicProjectile {
    DECLARE_TYPE(KinematicProjectileArrow, KinematicProjectile);

public:
    static constexpr float MoveClosetPointCloserToColliderCenter = 0.1F;
    static constexpr float ProxieRaycastMaxDistance = 20;

    /// One tested path.
    struct CalculatedInfo {
        Vec3 m_previousPos{0};
        Vec3 m_currentPos{0};
        Vec3 m_direction{0};  ///< Current minus previous.
        Vec3 m_directionNormalized{0};
        float m_distance = 0;
    };

    static Vec3 GetMovePosition(const engine::net::Runner& runner, const ProjectileData& data, float tick);
    static Vec3 GetVelocity(const engine::net::Runner& runner, const ProjectileData& data, float tick);

    void OnActivated(ProjectileContext& context, ProjectileData& data) override;
    /// The lifetime, then the hit test of the last two ticks.
    void OnTickUpdate(ProjectileContext& context, ProjectileData& data) override;
    void StickProjectileProxie(ProjectileContext& context, ProjectileData& data) override;
    Vec3 GetRenderPosition(ProjectileContext& context, const ProjectileData& data) override;

    Ref<Object> Tip() const { return m_tip; }

    /// The collider that stands for a hit: a physics hit's own, or the one on the parent of a hitbox.
    Ref<engine::Collider> GetColliderForLagCompensatedHit(const engine::net::LagCompensatedHit& hit) const;
    /// An ordinary ray hit on that collider near the query's hit.
    std::optional<engine::RaycastHit> ConvertLagCompensatedHitToRayCastHit(
        const CalculatedInfo& info, engine::Collider& collider, const engine::net::LagCompensatedHit& hit) const;

private:
    void ProcessAnyCollisions(ProjectileContext& context, ProjectileData& data);
    void ProcessHitBoxCollision(const CalculatedInfo& info, ProjectileContext& context, ProjectileData& data,
                                const engine::net::LagCompensatedHit& hit);
    void PressButton(const CalculatedInfo& info, ProjectileContext& context, ProjectileData& data,
                     const engine::net::LagCompensatedHit& hit);
    void StickArrow(const CalculatedInfo& info, ProjectileContext& context, ProjectileData& data,
                    const engine::net::LagCompensatedHit& hit);
    void SliceSliceable(ProjectileContext& context, ProjectileData& data, SliceableObjectBase& sliceable, Plane plane,
                        Vec3 hitPoint);
    void SpawnTrace(const CalculatedInfo& info, ProjectileContext& context, const ProjectileData& data,
                    const engine::RaycastHit& hit, StuckObjectHolder* holder);
    void RememberStuck(std::int32_t fireTick, bool emptyWhenFull);

    LayerMask m_hitMask = LayerMask::Everything();        ///< Of the host's and the shooter's query.
    LayerMask m_proxieHitMask = LayerMask::Everything();  ///< Of a watching peer's cast.
    int m_tickInThePast = 2;
    float m_impactForceVelocityMultiplier = 5;
    float m_penetrationDistance = 0.005F;  ///< Metres that a stuck arrow is set back along its path.
    Ref<Object> m_tip;                     ///< A child on the arrow's forward axis.
    int m_minTickBeforeLocalPlayerCollision = 5;
    Ref<Object> m_visuals;
    Ref<Object> m_defaultArrowVisual;
    Ref<Object> m_plungerArrowVisual;

    std::array<engine::RaycastHit, 5> m_raycastHits;
};

}  // namespace orvex
