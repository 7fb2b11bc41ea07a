#pragma once

#include "core/utility/ranged_values.h"
#include "world/effects/particle_manager.h"

namespace orvex {

class SoundCueTrigger;

/// Emits a shared effect at its own place, once or at intervals.
class BaseParticleUser : public Component {
    DECLARE_TYPE(BaseParticleUser, Component);

public:
    /// Emits once, or for a looping user starts the loop.
    void Play();
    void Stop();

    /// In the emitting object's frame. With ranges, each call picks anew.
    Vec3 OffsetPosition() const;
    void SetOffsetSpawn(Vec3 offset) { m_offsetSpawn = offset; }

protected:
    void OnStart() override;

    /// Whether it emitted.
    virtual bool EmitParticles(bool burst) = 0;

    void PlayEmitSound() const;
    Vec3 NextEmissionPoint() const;

    int m_emissionAmount = 1;
    bool m_useParticleSystemFrequency = false;
    float m_emissionFrequency = 0;  ///< Seconds between looped emissions.

private:
    void OnEnable() override;
    void OnFrame() override;

    bool m_playOnEnable = true;
    bool m_useBurstEmission = false;
    Ref<Object> m_overridePosition;  ///< Optional. It applies from the start hook on.
    Vec3 m_offsetSpawn;
    bool m_spawnWithinRanges = false;
    RangedVector3 m_offsetRange;
    bool m_looping = false;
    float m_overriddenSpawnFrequency = 1;  ///< Seconds.
    bool m_playSoundOnEmit = false;
    Ref<SoundCueTrigger> m_soundOnEmit;

    bool m_shouldLoopEmit = false;
    Ref<Object> m_particlePosition;
    float m_emissionTimer = 0;
};

/// A user of one of the `ParticleManager`'s types.
class ParticleUser : public BaseParticleUser {
    DECLARE_TYPE(ParticleUser, BaseParticleUser);

private:
    void OnStart() override;
    bool EmitParticles(bool burst) override;

    ParticleManager::ParticleType m_particleType{};
};

}  // namespace orvex
