#pragma once

#include "core/types/juice_type.h"
#include "world/effects/particle_manager.h"

namespace orvex {

/// The shared emitters of fruit juice. It has a list and an `Instance` of its own, and leaves its base's alone.
class JuiceManager : public ParticleManager {
    DECLARE_TYPE(JuiceManager, ParticleManager);

public:
    using JuiceType = orvex::JuiceType;

    struct StoredJuiceParticle : SharedEmitter {
        DECLARE_RECORD(StoredJuiceParticle);

        JuiceType m_particleType{};
    };

    static inline PerRun<Ref<JuiceManager>> Instance;

    /// `scale` becomes the local scale of the type's main system, and stays so.
    void EmitJuiceParticle(JuiceType type, Vec3 position, int amount, Vec3 scale, bool burst) const;

    /// Particles a second; 0 for a type without a record.
    float GetEmissionFrequency(JuiceType type) const;

private:
    void OnStart() override;

    std::vector<StoredJuiceParticle> m_storedJuiceParticles;
    std::map<JuiceType, const SharedEmitter*> m_runTimeDictionary;
};

}  // namespace orvex
