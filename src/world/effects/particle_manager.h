#pragma once

#include <map>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace orvex {

/// The systems that one kind of effect is emitted into.
struct SharedEmitter {
    Ref<ParticleSystem> m_particleSystem;
    bool m_useChildParticles = false;
    std::vector<Ref<ParticleSystem>> m_childParticles;

    /// With `burst`, a system that has an authored burst emits that burst's count in place of `amount`.
    void Emit(Vec3 position, int amount, bool burst) const;
    float EmissionRate() const;
};

/// Emits frequent effects into one shared system for each kind, so that none of them needs an object of its own.
class ParticleManager : public Component {
    DECLARE_TYPE(ParticleManager, Component);

public:
    enum class ParticleType {
        None = -1,
        BombFuseSmoke,
        AppearSmoke,
        GeyserSplash,
        DestructionIndicatorBurst,
        DestructionIndicatorLoop,
        RhythmStreakChangeFruit,
        RhythmStreakChangeText,
        RhythmFruitSlicedText,
        TotemAppear,
        GeyserAnticipation,
        GeyserSpawnSplash,
        GeyserDespawnSplash,
        MissionClaimed,
        InfiniteArcheryWaterfallSplash,
    };

    struct StoredParticle : SharedEmitter {
        DECLARE_RECORD(StoredParticle);

        ParticleType m_particleType{};
    };

    /// The one that started last. It destroys the one before it.
    static inline PerRun<Ref<ParticleManager>> Instance;
    static inline PerRun<bool> IsInitialized{false};

    /// Does nothing for a type without a record, or while the manager is off.
    void EmitParticle(ParticleType type, Vec3 position, int amount, bool burst) const;

    /// Particles a second; 0 for a type without a record.
    float GetEmissionFrequency(ParticleType type) const;

protected:
    void OnStart() override;

    /// Stops, with an error, at the first type that is listed twice.
    template <class Record, class Key>
    void Register(const std::vector<Record>& records, std::map<Key, const SharedEmitter*>& emitters) const {
        for (const Record& record : records) {
            if (emitters.try_emplace(record.m_particleType, &record).second) continue;
            ReportRepeatedType(EnumName(record.m_particleType));
            return;
        }
    }

private:
    void ReportRepeatedType(std::string_view name) const;

    std::vector<StoredParticle> m_storedParticles;
    std::map<ParticleType, const SharedEmitter*> m_runTimeDictionary;
};

}  // namespace orvex
