/*
 * Collects the particle systems once, at creation, and passes each call on to all of them; a
 * system added below later is not included.
 */
#include "game/world/multiple_particle_plays.h"

#include "engine/particles/particle_system.h"

namespace orvex {

DESCRIBE_TYPE(MultipleParticlePlays) {
    OPERATION(SetDelay);
    OPERATION(Play);
    OPERATION(Stop);
}

void MultipleParticlePlays::OnCreate() { m_allsystems = GetComponentsInChildren<ParticleSystem>(); }

void MultipleParticlePlays::SetDelay(float seconds) {
    for (const Ref<ParticleSystem>& system : m_allsystems) system->Settings().startDelay = seconds;
}

void MultipleParticlePlays::Play() {
    // The list already holds the nested systems, so a parent must not start them as well.
    for (const Ref<ParticleSystem>& system : m_allsystems) system->Play(Descendants::Skip);
}

void MultipleParticlePlays::Stop() {
    for (const Ref<ParticleSystem>& system : m_allsystems) system->Stop(Descendants::Skip);
}

}  // namespace orvex
