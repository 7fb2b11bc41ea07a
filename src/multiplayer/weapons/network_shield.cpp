/*
 * Turns a shield's replicated health and faction into what each peer shows. Health is written
 * through the networked fields, and the tick compares it with a local copy of the last value
 * handled, so damage, breaking and restoring all start from that difference. Spawning resets the
 * local state before the first comparison. Breaking hides the intact visual and borrows a pooled
 * set of fragments, which receives the shield's tinted material, bursts when enabled and is put
 * back in place when disabled.
 */
#include "multiplayer/weapons/network_shield.h"

#include <algorithm>

#include "core/config/team_looks.h"
#include "core/pools/object_pool.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"
#include "gameplay/slicing/explosive_force.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/weapons/projectile_manager.h"

namespace orvex {
namespace {

// The name is built on the first call and reused by later ones, as in the three functions below.
const ShaderName& TeamColor01() {
    static const ShaderName name = "_TeamColor01";
    return name;
}
const ShaderName& TeamColor02() {
    static const ShaderName name = "_TeamColor02";
    return name;
}
const ShaderName& EmblemOffset() {
    static const ShaderName name = "_EmblemOffset";
    return name;
}
const ShaderName& EmblemFlippedKeyword() {
    static const ShaderName name = "_EMBLEMFLIPPED";
    return name;
}

}  // namespace

DESCRIBE_TYPE(NetworkShield) {
    FIELD(m_maxHealth);
    FIELD(m_visual).Required();
    FIELD(m_damageVisuals);
    FIELD(m_emblemVisuals);
    FIELD(m_brokenShieldTemplate);
    FIELD(m_onDamageReceived);
    FIELD(m_onSpawned);
    OPERATION(ChangeShieldHealth);
    OPERATION(ApplyShieldDamage);
}

// Gives null when the scene has no holder, so callers must test the result. The pointer does not
// own the faction.
const Faction* NetworkShield::FactionAt(std::int32_t index) {
    const Ref<AssetsHolder<Faction>> holder = *AssetsHolder<Faction>::Instance;
    return holder ? holder->Get(index).Get() : nullptr;
}

void NetworkShield::OnCreate() {
    NetworkGrabbable::OnCreate();
    // The first emblem renderer decides: if it is null or has no material, m_material stays null
    // and the colour and flip setters do nothing. The copy keeps this shield's tint out of the
    // shared material.
    if (!m_emblemVisuals.empty() && m_emblemVisuals.front() && m_emblemVisuals.front()->HasMaterial()) {
        m_material = m_emblemVisuals.front()->SharedMaterial().Copy();
        for (const Ref<Renderer>& renderer : m_emblemVisuals) {
            if (renderer) renderer->SetMaterial(*m_material);
        }
    }
    OnTickGrab.Subscribe(this, &NetworkShield::OnShieldGrabbed);
}

void NetworkShield::OnDestroy() {
    NetworkGrabbable::OnDestroy();
    OnTickGrab.Unsubscribe(this, &NetworkShield::OnShieldGrabbed);
}

void NetworkShield::OnNetworkSpawned() {
    NetworkGrabbable::OnNetworkSpawned();
    m_onSpawned.Raise();
    m_brokenShield = nullptr;
    if (HasStateAuthority()) CurrentHealth = m_maxHealth;
    // Starts from full health on every peer, so a peer that receives an already damaged shield
    // handles the difference as damage in a later tick.
    m_previousShieldHealth = m_maxHealth;
    m_broken = false;
    m_serverCorrectionTickMin = 0;
    if (m_visual) m_visual->SetActive(true);
    // Reads CurrentHealth, so it has to follow the reset above.
    SetShieldVisual();
    SetEmblemFlipped(false);

    if (HasStateAuthority()) {
        if (const NetworkPlayer* holder = ProjectileManager::FindNetworkPlayer(Runner(), InputAuthority())) {
            CurrentFactionId = holder->FactionId.Get();
        } else if (const Ref<AssetsHolder<Faction>> factions = *AssetsHolder<Faction>::Instance) {
            int index = -1;
            if (factions->TryGetRandomIndex(index)) CurrentFactionId = index;
        }
    }
    if (const Faction* faction = FactionAt(CurrentFactionId)) SetFaction(*faction);
}

void NetworkShield::OnNetworkDespawned(bool hasState) {
    NetworkGrabbable::OnNetworkDespawned(hasState);
    // The despawn can come before a tick has handled the fatal health, so the break is shown here
    // instead. m_broken prevents a second set of fragments, and health is read only while the
    // state is still available.
    if (!m_broken && hasState && CurrentHealth <= 0) BreakShield();
    m_brokenShield = nullptr;
}

void NetworkShield::OnShieldGrabbed(NetworkGrabbable& /*grabbable*/, NetworkHand& hand) {
    if (const Ref<NetworkPlayer> player = hand.NetworkPlayer()) {
        const std::int32_t factionId = player->FactionId;
        if (const Faction* faction = FactionAt(factionId)) {
            // Only the state authority records the faction; any other peer running this just tints
            // its own material.
            if (HasStateAuthority()) CurrentFactionId = factionId;
            SetFaction(*faction);
        }
    }
    SetEmblemFlipped(hand.Side() == HandSide::Right);
}

// With a maximum of 3 and health at 2, a change of 5 gives 3 and a change of -4 gives -2, which
// the tick handles like zero.
void NetworkShield::ChangeShieldHealth(int change) { CurrentHealth = std::min(m_maxHealth, CurrentHealth + change); }

void NetworkShield::ApplyShieldDamage() { m_onDamageReceived.Raise(); }

void NetworkShield::SetFaction(const Faction& faction) {
    if (!m_material) return;
    m_material->SetColor(TeamColor01(), faction.m_mainColor);
    m_material->SetColor(TeamColor02(), faction.m_secondaryColor);
    m_material->SetVector(EmblemOffset(), Vec4(faction.m_emblemOffset.x, faction.m_emblemOffset.y, 0, 0));
}

void NetworkShield::SetEmblemFlipped(bool flipped) {
    if (m_material) m_material->SetKeyword(EmblemFlippedKeyword(), flipped);
}

bool NetworkShield::EmblemFlipped() const { return m_material && m_material->HasKeyword(EmblemFlippedKeyword()); }

void NetworkShield::SetShieldVisual() {
    // The damage is the index to show: health 1 of 3 gives 2, so only the third visual is active.
    // Full health selects the first, and damage past the end of the list hides them all.
    const int damage = m_maxHealth - CurrentHealth;
    for (int i = 0; i < std::ssize(m_damageVisuals); ++i) {
        if (m_damageVisuals[i]) m_damageVisuals[i]->SetActive(i == damage);
    }
}

void NetworkShield::OnNetworkTick() {
    NetworkGrabbable::OnNetworkTick();
    // The events, fragments and previous health below are local and not replicated, so they follow
    // forward ticks only.
    if (!Runner().IsForward()) return;
    const int health = CurrentHealth;
    if (health == m_previousShieldHealth) return;
    // Health carried by states older than the last break is not acted upon.
    if (Runner().LatestServerTick() <= std::max<engine::net::Tick>(0, m_serverCorrectionTickMin)) return;

    if (health < m_previousShieldHealth) {
        if (health <= 0) {
            if (!m_broken) BreakShield();
            // Stored here because the return skips the assignment at the end. Otherwise, after a
            // fall from 1 to 0, a correction back to 1 would equal the old value and the shield
            // would stay hidden.
            m_previousShieldHealth = health;
            if (HasStateAuthority()) Runner().Despawn(NetObject());
            return;
        }
        SetShieldVisual();
        // Health rose after a break, so the break is undone: the fragments go back to their pool
        // and the intact shield reappears at its current damage step.
        m_onDamageReceived.Raise();
    } else if (m_broken) {
        if (m_brokenShield) {
            if (const Ref<PooledObject> pooled = m_brokenShield->GetComponent<PooledObject>()) pooled->Recycle();
        }
        m_brokenShield = nullptr;
        m_broken = false;
        if (m_visual) m_visual->SetActive(true);
        SetShieldVisual();
    } else {
        SetShieldVisual();
    }
    // The early return for old server states does not reach this line, so a change held back there
    // is compared again on the next tick.
    m_previousShieldHealth = health;
}

// Changes only local presentation; health and despawning are left to the caller.
void NetworkShield::BreakShield() {
    m_broken = true;
    if (m_visual) m_visual->SetActive(false);
    // After a break at tick 120, health changes are ignored until the latest server tick reaches
    // 121. This keeps older states from restoring the shield at once.
    m_serverCorrectionTickMin = IsSpawned() ? Runner().CurrentTick() : 0;
    m_brokenShield = ObjectPool::GetObject(m_brokenShieldTemplate, Owner().Position(), Owner().Rotation());
    if (m_brokenShield && m_material) m_brokenShield->SetMaterial(*m_material);
}

DESCRIBE_TYPE(BrokenShield) { FIELD(m_shieldFragments); }

// Collects the renderers once for every later loan. Fragments without one are skipped, so indices
// in m_renderers need not match those in m_shieldFragments.
void BrokenShield::OnCreate() {
    m_explosiveForce = GetComponent<ExplosiveForce>();
    m_pooledObject = GetComponent<PooledObject>();
    for (const Ref<Rigidbody>& fragment : m_shieldFragments) {
        if (!fragment) continue;
        if (const Ref<Renderer> renderer = fragment->GetComponentInChildren<Renderer>())
            m_renderers.push_back(renderer);
    }
}

void BrokenShield::OnEnable() {
    for (const Ref<Rigidbody>& fragment : m_shieldFragments) {
        // A kinematic body does not respond to forces, so the burst would not move a fragment
        // still in that state.
        if (fragment) fragment->SetKinematic(false);
    }
    // One burst once every fragment is loose, so that each is pushed once.
    if (m_explosiveForce) m_explosiveForce->Explode();
}

// Prepares the set for its next loan by removing leftover motion. Each fragment's rest pose is
// taken to be zero offset and no rotation under its parent, so a fragment authored elsewhere would
// not return to its original place.
void BrokenShield::OnDisable() {
    for (const Ref<Rigidbody>& fragment : m_shieldFragments) {
        if (!fragment) continue;
        fragment->SetVelocity(Vec3(0));
        fragment->SetAngularVelocity(Vec3(0));
        fragment->SetKinematic(true);
        fragment->Owner().SetLocalPosition(Vec3(0));
        fragment->Owner().SetLocalRotation(Quat(1, 0, 0, 0));
    }
}

void BrokenShield::SetMaterial(const Material& material) {
    // Dropping the previous loan's copies keeps the list from growing each time the set is reused.
    m_materials.clear();
    for (const Ref<Renderer>& renderer : m_renderers) {
        if (!renderer) continue;
        m_materials.push_back(material.Copy());
        renderer->SetMaterial(*m_materials.back());
    }
}

}  // namespace orvex
