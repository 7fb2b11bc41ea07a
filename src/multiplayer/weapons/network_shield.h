#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/event_list.h"
#include "multiplayer/players/network_grabbable.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace orvex {

class BrokenShield;
class ExplosiveForce;
class Faction;

/// The shield that the apple carrier of the arena holds. It shows its holder's faction colours and emblem, shows its
/// damage in steps, breaks into pooled fragments when its health reaches zero and is then despawned, and is restored
/// should its health rise again while broken. It sits beside the shield's `NetworkGrabbable`.
class NetworkShield : public NetworkGrabbable {
    DECLARE_TYPE(NetworkShield, NetworkGrabbable);

public:
    // Replicated after the grabbable's words, written by the host.

    engine::net::Networked<std::int32_t> CurrentHealth{this, 3};
    /// The faction's index in the scene's `FactionsHolder`; -1 for none.
    engine::net::Networked<std::int32_t> CurrentFactionId{this, -1};

    /// Adds to the health, up to the maximum; there is no lower bound.
    void ChangeShieldHealth(int change);
    /// Raises the damage event only.
    void ApplyShieldDamage();
    void SetFaction(const Faction& faction);
    void SetEmblemFlipped(bool flipped);
    /// Shows the damage visual of the damage taken.
    void SetShieldVisual();
    void BreakShield();

    bool EmblemFlipped() const;
    /// The material shared by the emblem renderers; null without one.
    const engine::Material* EmblemMaterial() const { return m_material.get(); }
    Ref<orvex::BrokenShield> Fragments() const { return m_brokenShield; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnNetworkSpawned() override;
    void OnNetworkDespawned(bool hasState) override;
    void OnNetworkTick() override;

private:
    void OnShieldGrabbed(NetworkGrabbable& grabbable, NetworkHand& hand);
    /// The faction of an index of the scene's holder, or null.
    static const Faction* FactionAt(std::int32_t index);

    int m_maxHealth = 3;
    Ref<Object> m_visual;                                ///< The intact shield.
    std::vector<Ref<Object>> m_damageVisuals;            ///< Index: the damage taken.
    std::vector<Ref<engine::Renderer>> m_emblemVisuals;  ///< They share one material.
    Ref<orvex::BrokenShield> m_brokenShieldTemplate;
    EventList<> m_onDamageReceived;
    EventList<> m_onSpawned;

    std::unique_ptr<engine::Material> m_material;
    int m_previousShieldHealth = 3;
    bool m_broken = false;
    Ref<orvex::BrokenShield> m_brokenShield;
    engine::net::Tick m_serverCorrectionTickMin = 0;
};

/// The fragments that replace a broken shield, taken from a pool: they burst apart when lent, and are gathered back
/// into place when recycled.
class BrokenShield : public Component {
    DECLARE_TYPE(BrokenShield, Component);

public:
    /// Gives every fragment a copy of the shield's material.
    void SetMaterial(const engine::Material& material);

    const std::vector<Ref<engine::Rigidbody>>& ShieldFragments() const { return m_shieldFragments; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<engine::Rigidbody>> m_shieldFragments;
    Ref<ExplosiveForce> m_explosiveForce;
    std::vector<Ref<engine::Renderer>> m_renderers;
    std::vector<std::unique_ptr<engine::Material>> m_materials;
    Ref<PooledObject> m_pooledObject;
};

}  // namespace orvex
