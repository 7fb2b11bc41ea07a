#pragma once

#include <vector>

#include "game/manager/modes/game_manager_vr1.h"

namespace engine {
class ParticleSystem;
}

namespace orvex {

/// Leaves and bubbles fill the air more thickly with each tier of the fruit-sliced bonus.
class GameManagerChaosMode : public GameManagerVR1 {
    DECLARE_TYPE(GameManagerChaosMode, GameManagerVR1);

public:
    struct ParticleTier {
        DECLARE_RECORD(ParticleTier);
        float m_emissionRate = 0;  ///< Particles a second.
        int m_burstAmount = 0;     ///< On reaching the tier.
    };

private:
    void OnEnable() override;
    void OnDisable() override;
    void StartGame(const Ref<Level>& level, bool isRestart) override;
    void GameOver(GameOverReason reason) override;
    void OnTierAchieved(int tier);
    void SetParticlesShown(bool shown);

    Ref<ParticleSystem> m_leaves;
    Ref<ParticleSystem> m_bubbles;
    std::vector<ParticleTier> m_leavesParticleTier;  ///< By tier; the last serves all higher ones.
    std::vector<ParticleTier> m_bubblesParticleTier;
};

}  // namespace orvex
