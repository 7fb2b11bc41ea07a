/*
 * Applies or clears a distance dither on one networked object and switches its renderers, trails
 * and particles on or off. The saved setting drives the dither, which is applied here only once
 * the object has spawned and belongs to another player. Settings can arrive before that is known,
 * so a routine waits for the spawn and then applies them again. Visibility is separate: it follows
 * direct calls and leaves the dither alone.
 */
#include "multiplayer/comfort/personal_space_invader.h"

#include "core/config/team_looks.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/particles/particle_system.h"
#include "engine/render/components/weapon_trail.h"
#include "progression/avatar/player_avatar.h"

namespace orvex {
namespace {

constexpr const char* kDitherEnabled = "_DitherEnabled";
constexpr const char* kDitherFalloff = "_DitherFalloff";
constexpr const char* kDitherDistance = "_DitherDistance";

}  // namespace

DESCRIBE_TYPE(PersonalSpaceInvader) {
    FIELD(m_renderers);
    FIELD(m_particles);
    FIELD(m_trails);
    FIELD(m_playerAvatar);
}

void PersonalSpaceInvader::OnCreate() {
    m_propertyBlock = PropertyBlock();
    // Found before the listener is added, because adding it also calls OnSettingsChanged, which
    // asks whose object this is. Inactive parents count, so an object that is still switched off
    // is found.
    m_networkObject = GetComponentInParent<net::NetworkObject>(Inactive::Include);
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<SettingsPlayerDataObject>(
        this, &PersonalSpaceInvader::OnSettingsChanged);
}

void PersonalSpaceInvader::OnDestroy() {
    PlayerDataManager::RemoveObjectChangeListener<SettingsPlayerDataObject>(this,
                                                                            &PersonalSpaceInvader::OnSettingsChanged);
}

void PersonalSpaceInvader::OnStart() { StartRoutine(ApplyOnceSpawned()); }

Routine PersonalSpaceInvader::ApplyOnceSpawned() {
    while (!HasValidNetworkObject()) co_await NextFrame();
    OnSettingsChanged(PlayerDataManager::Instance().Get<SettingsPlayerDataObject>());
}

bool PersonalSpaceInvader::HasValidNetworkObject() const { return m_networkObject && m_networkObject->IsSpawned(); }

// False until the object has spawned, so callers that must tell "another player's" from "not known
// yet" also check HasValidNetworkObject, as OnSettingsChanged does.
bool PersonalSpaceInvader::IsLocalPlayers() const {
    return HasValidNetworkObject() && m_networkObject->InputAuthority() == m_networkObject->Runner().LocalPlayer();
}

void PersonalSpaceInvader::OnSettingsChanged(SettingsPlayerDataObject& settings) {
    // Despite its name, the setting being true is what turns the dither on. An object that is
    // nobody's or this player's own is left as it is in that case.
    if (!settings.DisableSpaceInvaders()) {
        ResetDither();
    } else if (HasValidNetworkObject() && m_networkObject->InputAuthority() && !IsLocalPlayers()) {
        ChangeDither(true);
    }
}

// Only joins the list: the renderer gets its dither from the next SetDither on.
void PersonalSpaceInvader::AddRenderer(Renderer& renderer) { m_renderers.emplace_back(&renderer); }

void PersonalSpaceInvader::ChangeDither(bool IsInvader) {
    if (!IsInvader) return ResetDither();
    const Ref<DitherValues> values = DitherValues::Instance();
    // Without configured values nothing changes, and a dither set earlier stays.
    if (values) SetDither(values->InvaderDitherMinDistance(), values->InvaderDitherFallOff());
}

void PersonalSpaceInvader::SetDither(float minDistance, float ditherFallOff) {
    // The avatar takes the values in place of the listed renderers, so the block below is not
    // filled.
    if (m_playerAvatar) return m_playerAvatar->SetDitherOnAvatar(minDistance, ditherFallOff);
    m_propertyBlock.SetFloat(kDitherEnabled, 1);
    m_propertyBlock.SetFloat(kDitherFalloff, ditherFallOff);
    m_propertyBlock.SetFloat(kDitherDistance, minDistance);
    for (const Ref<Renderer>& renderer : m_renderers) {
        if (renderer) renderer->SetProperties(m_propertyBlock);
    }
}

void PersonalSpaceInvader::ResetDither() {
    if (m_playerAvatar) return;
    for (const Ref<Renderer>& renderer : m_renderers) {
        // Clears the renderer's whole block, so properties that other code set there go along with
        // the three dither values.
        if (renderer) renderer->Properties().Clear();
    }
}

// Covers just the three lists. An avatar is hidden only as far as its renderers are listed here.
void PersonalSpaceInvader::SetVisibility(bool value) {
    for (const Ref<Renderer>& renderer : m_renderers) {
        if (renderer) renderer->SetEnabled(value);
    }
    for (const Ref<WeaponTrail>& trail : m_trails) {
        if (trail) trail->SetEnabled(value);
    }
    for (const Ref<ParticleSystem>& particles : m_particles) {
        if (!particles) continue;
        if (value) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
}

}  // namespace orvex
