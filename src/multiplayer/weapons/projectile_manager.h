#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/net/networked.h"
#include "multiplayer/weapons/projectile_data.h"

namespace orvex {

class NetworkPlayer;
class Projectile;

/// A player's ring of ten shots, on the player's networked root with that player as input authority. Firing writes a
/// record at slot count mod 10 and counts the shot; no networked object is spawned. The host and the shooter advance
/// the live records every tick through their templates; every peer turns new records into pooled visuals once a frame,
/// moves them by formula and retires them when their record has finished.
class ProjectileManager : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(ProjectileManager, NetworkBehaviour);

public:
    static constexpr int kRingSize = 10;

    /// Slot k holds the shots whose number is k mod 10.
    engine::net::NetworkArray<ProjectileData, kRingSize> Projectiles{this};
    /// The shots written so far.
    engine::net::Networked<std::int32_t> ProjectileCount{this};

    /// Builds the shot's record with the template and writes it. Nothing, with an error logged, when the template is
    /// not in this manager's list.
    void AddProjectile(const Ref<Projectile>& projectileTemplate, Vec3 firePosition, Vec3 fireVelocity,
                       Vec3 upDirection);
    /// Stamps a prepared record with the template's index, the current tick and the active flag, writes it at the
    /// next slot and counts it.
    void AddProjectile(const Ref<Projectile>& projectileTemplate, ProjectileData data);
    /// None for an index outside the list.
    Ref<Projectile> GetTemplateFromTemplateId(int templateId) const;
    /// A visual for the record from its template's pool, activated; none when the pool gives nothing.
    Ref<Projectile> CreateProjectile(ProjectileContext& context, const ProjectileData& data);
    /// Finishes, deactivates and recycles a visual.
    void DestroyProjectile(Projectile& projectile);

    /// The networked player of a player of the runner's session, or null once that player has left.
    static NetworkPlayer* FindNetworkPlayer(const engine::net::Runner& runner, engine::net::PlayerRef player);
    /// The ring of a player of the runner's session, on that player's object; null once the player has left.
    static ProjectileManager* Of(const engine::net::Runner& runner, engine::net::PlayerRef player);
    /// The slot of the n-th shot: n mod 10, never negative.
    static int SlotOf(std::int64_t shot);
    /// The visual shown for a slot, or none.
    Ref<Projectile> VisibleProjectile(int slot) const;
    const ProjectileContext& Context() const { return m_projectileContext; }

protected:
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnNetworkTick() override;
    void OnNetworkRender() override;

private:
    bool InProxyMode() const;
    bool KnowsTemplate(const ProjectileData& data) const;
    void RenderSlot(int slot, bool proxyMode, const std::array<ProjectileData, kRingSize>& from,
                    const std::array<ProjectileData, kRingSize>& to, float alpha);
    bool InterpolatedRings(std::array<ProjectileData, kRingSize>& from, std::array<ProjectileData, kRingSize>& to,
                           float& alpha, engine::net::Tick& fromTick, engine::net::Tick& toTick) const;

    bool m_fullProxyPrediction = false;                  ///< Watching peers run the tick pass too.
    std::vector<Ref<Projectile>> m_projectileTemplates;  ///< The same list, in the same order, on every peer.

    std::array<Ref<Projectile>, kRingSize> m_visibleProjectiles;
    std::int32_t m_visibleProjectileCount = 0;
    ProjectileContext m_projectileContext;
    bool m_isProxy = false;
};

}  // namespace orvex
