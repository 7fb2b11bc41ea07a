#pragma once

#include <vector>

#include "multiplayer/weapons/projectile.h"

namespace engine {
class Collider;
}

namespace orvex {

/// A shot that flies by formula from its record: it ends after a lifetime in ticks, and its visual moves and turns
/// along the computed path and shows an impact where it passes through a trigger of the environment.
class KinematicProjectile : public Projectile {
    DECLARE_TYPE(KinematicProjectile, Projectile);

public:
    ProjectileData GetFireData(engine::net::Runner& runner, Vec3 firePosition, Vec3 fireVelocity,
                               Vec3 upDirection) override;
    /// Finishes the record once its lifetime has passed.
    void OnTickUpdate(ProjectileContext& context, ProjectileData& data) override;
    void OnActivated(ProjectileContext& context, ProjectileData& data) override;
    void OnRender(ProjectileContext& context, ProjectileData& data) override;

    /// On a watching peer, when the shot has ended: put a stuck arrow where it must have hit.
    virtual void StickProjectileProxie(ProjectileContext& /*context*/, ProjectileData& /*data*/) {}
    /// Where the visual is at the context's tick time.
    virtual Vec3 GetRenderPosition(ProjectileContext& context, const ProjectileData& data) = 0;

    /// The ticks that a shot lives: the fewer of those that take it `m_maxDistance` at its launch speed and of
    /// `m_maxTime`. Each record's own, so the host, the shooter and a predicting watcher agree on every shot.
    int LiveTimeTicks(const engine::net::Runner& runner, const ProjectileData& data) const;

protected:
    void TestEnvironmentTriggers(Vec3 previous, Vec3 position);

    float m_maxDistance = 200;   ///< Metres.
    float m_maxTime = 5;         ///< Seconds.
    float m_arrowLength = 0.7F;  ///< Metres behind the visual that its trigger test covers.
    Ref<Object> m_impactEffectSpawn;
    float m_impactEffectDistance = 0.05F;
    float m_impactParticlesVelocityMultiplier = 0.025F;

    Vec3 m_previousPos{0};
    std::vector<Ref<engine::Collider>> m_collidersToIgnore;  ///< Triggers this visual has reacted to.
};

}  // namespace orvex
