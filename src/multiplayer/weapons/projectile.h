#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "core/prelude.h"
#include "engine/net/lag_compensation.h"
#include "engine/scene/per_run.h"
#include "multiplayer/weapons/projectile_data.h"

namespace engine {
class TrailRenderer;
}

namespace orvex {

class ISound;
class PooledObject;

/// A kind of shot of the projectile ring. The template in a manager's list simulates every record that names it
/// (`GetFireData`, `OnTickUpdate`), for every player's ring on this device, so what a kind keeps on itself is shared by
/// all of them; pooled instances of the template are the visuals that the render pass moves and retires.
class Projectile : public Component {
    DECLARE_TYPE(Projectile, Component);

public:
    /// Whether a watching peer's visual wants the slot's two snapshot records.
    virtual bool NeedsInterpolationData() const { return false; }
    /// The record of a new shot; the manager fills in the template, the tick and the state.
    virtual ProjectileData GetFireData(engine::net::Runner& runner, Vec3 firePosition, Vec3 fireVelocity,
                                       Vec3 upDirection) = 0;
    /// Advances one record by one tick. Called on the template.
    virtual void OnTickUpdate(ProjectileContext& context, ProjectileData& data) = 0;
    virtual void OnRender(ProjectileContext& /*context*/, ProjectileData& /*data*/) {}
    /// Detaches the visual and plays the shoot sound at the fire position.
    virtual void OnActivated(ProjectileContext& context, ProjectileData& data);
    virtual void OnDeactivated(ProjectileContext& /*context*/) {}
    /// Finishes the visual and sends it back to its pool.
    virtual void OnDiscarded();

    void Activate(ProjectileContext& context, ProjectileData data);
    void Deactivate(ProjectileContext& context);
    void Discard();
    /// Sends the instance back to its pool once for each lending, however many ways its end is reached.
    void ReturnToPool();

    std::uint8_t TemplateId = 0;
    bool IsFinished = false;
    bool IsDiscarded = false;
    /// It lies stuck where it hit, no longer a visual of the ring.
    bool IsTrace = false;

    /// Found when it is created; empty on a template.
    Ref<orvex::PooledObject> PooledObject() const { return m_pooledObject; }

    /// Filled by each lag-compensated query of an arrow, one at a time, for every projectile of this device.
    static inline PerRun<std::vector<engine::net::LagCompensatedHit>> s_hits;

protected:
    void OnCreate() override;
    void OnDisable() override;

    /// Working memory of the kinds that hit things: the objects hit in the current query, and the fire ticks of the
    /// shots that have already stuck on this device.
    std::vector<engine::net::NetworkId> m_networkObjectHitIDs;
    std::unordered_set<std::int32_t> m_stuckProjectiles;

    Ref<ISound> m_arrowShootSound;
    std::vector<Ref<engine::TrailRenderer>> m_trails;
    Ref<orvex::PooledObject> m_pooledObject;

private:
    bool m_returned = false;
};

}  // namespace orvex
