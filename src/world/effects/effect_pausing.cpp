/*
 * Holds animations, particles and objects while the game is paused. Three of the components listen
 * to the pause event, from their enabling to their disabling, so an event sent while they are off
 * does not reach them. ParticlePauser does not listen to it: its own enabling and disabling play
 * and pause the systems that it gathered at creation.
 */
#include "world/effects/effect_pausing.h"

#include "core/events/flow_events.h"
#include "core/logging/logging.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"

namespace orvex {
namespace {

void SetShown(const ParticleSystem& system, bool shown) {
    // Only the renderer is switched, so the simulation must be played or paused separately. A
    // system without a renderer is left as it is.
    if (const auto renderer = system.GetComponent<ParticleRenderer>()) renderer->SetEnabled(shown);
}

}  // namespace

DESCRIBE_TYPE(PauseAnimation) {}
DESCRIBE_TYPE(PauseParticleSystem) {}
DESCRIBE_TYPE(HideWhilePaused) { FIELD(m_hidden).Required(); }
DESCRIBE_TYPE(ParticlePauser) { FIELD(m_particleHolder); }

void PauseAnimation::OnCreate() {
    m_animation = GetComponent<Animator>();
    // The field is a plain component reference, so it can hold either kind; the pause handler only
    // needs to enable and disable it.
    if (!m_animation) m_animation = GetComponent<ClipPlayer>();
    if (!m_animation) Logging::LogError("Could Not Find an Animator or Animation on me:" + Owner().Name(), this);
}

void PauseAnimation::OnEnable() {
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &PauseAnimation::OnGamePaused);
}

void PauseAnimation::OnDisable() {
    GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &PauseAnimation::OnGamePaused);
}

void PauseAnimation::OnGamePaused(const GameEventGamePaused& event) {
    if (m_animation) m_animation->SetEnabled(!event.m_isPaused);
}

void PauseParticleSystem::OnCreate() { m_particleSystem = GetComponent<ParticleSystem>(); }

void PauseParticleSystem::OnEnable() {
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &PauseParticleSystem::OnGamePaused);
}

void PauseParticleSystem::OnDisable() {
    GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &PauseParticleSystem::OnGamePaused);
}

void PauseParticleSystem::OnGamePaused(const GameEventGamePaused& event) {
    if (!m_particleSystem) return;
    if (!event.m_isPaused) {
        // A resume does not start a system that no pause has yet caught playing.
        if (m_wasPlaying) m_particleSystem->Play();
    } else if (m_particleSystem->IsPlaying()) {
        m_wasPlaying = true;
        m_particleSystem->Pause();
    }
}

void HideWhilePaused::OnEnable() {
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &HideWhilePaused::OnGamePaused);
}

void HideWhilePaused::OnDisable() {
    GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &HideWhilePaused::OnGamePaused);
    // If this is disabled during a pause, the resume event no longer arrives, and without this
    // line the part would stay hidden.
    if (m_hidden) m_hidden->SetActive(true);
}

void HideWhilePaused::OnGamePaused(const GameEventGamePaused& event) { m_hidden->SetActive(!event.m_isPaused); }

void ParticlePauser::OnCreate() {
    if (m_particleHolder) {
        m_particles = m_particleHolder->GetComponentsInChildren<ParticleSystem>();
    } else {
        // Without a holder there is nothing to control, and the whole object goes, not just this
        // component.
        Destroy(Owner());
    }
}

// Each system is listed itself. Passing a call down would make its children look as if they had been dealt with.
void ParticlePauser::OnEnable() {
    for (const auto& system : m_particles) {
        // A system that is already playing is left alone, its renderer included.
        if (!system || system->IsPlaying()) continue;
        system->Play(Descendants::Skip);
        SetShown(*system, true);
    }
}

void ParticlePauser::OnDisable() {
    for (const auto& system : m_particles) {
        // Only systems that were playing are paused and hidden, yet the next enabling plays every
        // one that is not playing. With two of three systems playing, two are paused here and all
        // three are started then.
        if (!system || !system->IsPlaying()) continue;
        system->Pause(Descendants::Skip);
        SetShown(*system, false);
    }
}

}  // namespace orvex
