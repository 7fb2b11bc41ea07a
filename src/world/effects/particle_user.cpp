/*
 * Asks the shared particle manager for an effect at this object's place, once or on a timer. The
 * base class owns the loop flag, the timer and the spawn point, and leaves the emission itself to
 * EmitParticles. For a looping user, Play and Stop only switch the flag that OnFrame reads.
 */
#include "world/effects/particle_user.h"

#include "audio/triggers/sound_cue_trigger.h"

namespace orvex {

DESCRIBE_TYPE(BaseParticleUser) {
    FIELD(m_playOnEnable);
    FIELD(m_useBurstEmission);
    FIELD(m_overridePosition);
    FIELD(m_offsetSpawn);
    FIELD(m_spawnWithinRanges);
    FIELD(m_offsetRange);
    FIELD(m_looping);
    FIELD(m_emissionAmount);
    FIELD(m_useParticleSystemFrequency);
    FIELD(m_overriddenSpawnFrequency);
    FIELD(m_playSoundOnEmit);
    FIELD(m_soundOnEmit);
    OPERATION(Play);
    OPERATION(Stop);
}

DESCRIBE_TYPE(ParticleUser) { FIELD(m_particleType); }

void BaseParticleUser::OnEnable() {
    m_emissionTimer = m_emissionFrequency;
    if (!m_playOnEnable) return;
    m_shouldLoopEmit = m_looping;
    EmitParticles(!m_looping || m_useBurstEmission);
}

void BaseParticleUser::OnStart() {
    m_emissionFrequency = m_emissionTimer = m_overriddenSpawnFrequency;
    m_particlePosition = m_overridePosition;
}

void BaseParticleUser::OnFrame() {
    if (!m_shouldLoopEmit || m_emissionFrequency == kInfinity) return;
    m_emissionTimer += Time::Delta();
    if (m_emissionTimer < m_emissionFrequency) return;
    // Overshoot is dropped, so intervals round up to whole frames: 0.25 s with frames of 0.1 s
    // emits every 0.3 s.
    m_emissionTimer = 0;
    EmitParticles(m_useBurstEmission);
}

void BaseParticleUser::Play() {
    if (m_looping) {
        m_shouldLoopEmit = true;
    } else {
        EmitParticles(m_useBurstEmission);
    }
}

void BaseParticleUser::Stop() { m_shouldLoopEmit = false; }

Vec3 BaseParticleUser::OffsetPosition() const {
    return m_spawnWithinRanges ? m_offsetRange.GetRandomValue() : m_offsetSpawn;
}

void BaseParticleUser::PlayEmitSound() const {
    if (m_playSoundOnEmit && m_soundOnEmit) m_soundOnEmit->Play();
}

Vec3 BaseParticleUser::NextEmissionPoint() const {
    return (m_particlePosition ? *m_particlePosition : Owner()).TransformPoint(OffsetPosition());
}

void ParticleUser::OnStart() {
    // The base must run first, because it writes the overridden interval that the manager's rate
    // replaces below.
    BaseParticleUser::OnStart();
    if (!m_useParticleSystemFrequency || !ParticleManager::Instance) return;
    const float rate = ParticleManager::Instance->GetEmissionFrequency(m_particleType);
    // A rate of 4 a second gives 0.25 s; with none, infinity makes OnFrame skip the loop.
    m_emissionFrequency = rate > 0 ? 1 / rate : kInfinity;
}

bool ParticleUser::EmitParticles(bool burst) {
    // Checked before the sound, so nothing is heard when nothing is emitted.
    if (m_particleType == ParticleManager::ParticleType::None || !ParticleManager::Instance) return false;
    PlayEmitSound();
    ParticleManager::Instance->EmitParticle(m_particleType, NextEmissionPoint(), m_emissionAmount, burst);
    return true;
}

}  // namespace orvex
