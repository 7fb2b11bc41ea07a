/*
 * Emits juice through shared particle systems that are looked up by juice type. OnStart fills the
 * lookup from the described list, and until then an emission request finds no entry and does
 * nothing.
 */
#include "world/effects/juice_manager.h"

#include "engine/particles/particle_system.h"

namespace orvex {

DESCRIBE_TYPE(JuiceManager::StoredJuiceParticle) {
    FIELD(m_particleType);
    FIELD(m_particleSystem).Required();
    FIELD(m_useChildParticles);
    FIELD(m_childParticles);
}

DESCRIBE_TYPE(JuiceManager) { FIELD(m_storedJuiceParticles); }

void JuiceManager::OnStart() {
    if (Instance) Destroy(*Instance);
    Instance = this;
    // The map keeps pointers to the list's elements, so the list must not grow, shrink or be
    // reordered afterwards.
    Register(m_storedJuiceParticles, m_runTimeDictionary);
}

void JuiceManager::EmitJuiceParticle(JuiceType type, Vec3 position, int amount, Vec3 scale, bool burst) const {
    const auto entry = m_runTimeDictionary.find(type);
    if (entry == m_runTimeDictionary.end()) return;
    const SharedEmitter& emitter = *entry->second;
    // The scale is set before the emission, so that it is in place for the new particles.
    if (emitter.m_particleSystem) emitter.m_particleSystem->Owner().SetLocalScale(scale);
    emitter.Emit(position, amount, burst);
}

float JuiceManager::GetEmissionFrequency(JuiceType type) const {
    const auto entry = m_runTimeDictionary.find(type);
    return entry != m_runTimeDictionary.end() ? entry->second->EmissionRate() : 0;
}

}  // namespace orvex
