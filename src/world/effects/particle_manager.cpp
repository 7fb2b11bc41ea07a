/*
 * Finds the shared emitter for a particle type and emits into its main system and, where chosen,
 * its child systems. OnStart sets the instance and fills the lookup that the other calls read, so
 * nothing is found before it has run. JuiceManager builds on the same emitter record and
 * registration with a list of its own.
 */
#include "world/effects/particle_manager.h"

#include "core/logging/logging.h"
#include "engine/particles/particle_system.h"

namespace orvex {
namespace {

void EmitInto(const Ref<ParticleSystem>& system, Vec3 position, int amount, bool burst) {
    // A system whose emission is switched off ignores these requests too.
    if (!system || !system->Settings().emissionEnabled) return;
    const std::vector<ParticleBurst>& bursts = system->Settings().bursts;
    // Only the first burst counts: if its count is 12 and the amount is 3, a burst request emits
    // 12, and a plain one 3.
    system->EmitAt(position, burst && !bursts.empty() ? bursts.front().count : amount);
}

}  // namespace

DESCRIBE_TYPE(ParticleManager::StoredParticle) {
    FIELD(m_particleType);
    FIELD(m_particleSystem).Required();
    FIELD(m_useChildParticles);
    FIELD(m_childParticles);
}

DESCRIBE_TYPE(ParticleManager) {
    FIELD(m_storedParticles);
    // Its users ask for emission rates when they start.
    type.SetOrder(-5);
}

void SharedEmitter::Emit(Vec3 position, int amount, bool burst) const {
    EmitInto(m_particleSystem, position, amount, burst);
    if (!m_useChildParticles) return;
    // Each child gets the full amount, not a share: 5 with two children asks for 15 in all when no
    // burst is used.
    for (const auto& child : m_childParticles) EmitInto(child, position, amount, burst);
}

float SharedEmitter::EmissionRate() const { return m_particleSystem ? m_particleSystem->Settings().rate : 0; }

void ParticleManager::OnStart() {
    if (Instance) Destroy(*Instance);
    Instance = this;
    *IsInitialized = true;
    // The map points into the list, which must therefore stay unchanged from here on. Records
    // after a repeated type are not registered.
    Register(m_storedParticles, m_runTimeDictionary);
}

void ParticleManager::EmitParticle(ParticleType type, Vec3 position, int amount, bool burst) const {
    const auto entry = m_runTimeDictionary.find(type);
    if (IsActiveAndEnabled() && entry != m_runTimeDictionary.end()) entry->second->Emit(position, amount, burst);
}

float ParticleManager::GetEmissionFrequency(ParticleType type) const {
    const auto entry = m_runTimeDictionary.find(type);
    // Unlike EmitParticle, this also answers while the manager is off.
    return entry != m_runTimeDictionary.end() ? entry->second->EmissionRate() : 0;
}

void ParticleManager::ReportRepeatedType(std::string_view name) const {
    Logging::LogError(fmt::format("The particle type {} is listed twice", name), this);
}

}  // namespace orvex
