/*
 * Ties two particle systems to the tiers of the fruit-sliced bonus for the length of a game.
 * StartGame subscribes to the bonus, shows the systems and sets both to tier 0; a tier reached
 * after that goes through OnTierAchieved to ApplyTier. GameOver stops both systems and drops the
 * subscription, while the hiding is left to OnDisable.
 */
#include "game/manager/modes/game_manager_chaos_mode.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "game/scoring/bonuses/cut_bonuses.h"

namespace orvex {
namespace {

// Tiers past the end of the list use its last entry: with three entries, tier 5 reads entry 2. The
// list needs at least one entry.
void ApplyTier(ParticleSystem& particles, const std::vector<GameManagerChaosMode::ParticleTier>& tiers, int tier) {
    const auto& [rate, burst] = tiers.at(std::min(static_cast<std::size_t>(tier), tiers.size() - 1));
    particles.Settings().rate = rate;
    if (burst > 0) particles.Emit(burst);
}

}  // namespace

DESCRIBE_TYPE(GameManagerChaosMode::ParticleTier) {
    FIELD(m_emissionRate);
    FIELD(m_burstAmount);
}

DESCRIBE_TYPE(GameManagerChaosMode) {
    FIELD(m_leaves).Required();
    FIELD(m_bubbles).Required();
    FIELD(m_leavesParticleTier).Required();
    FIELD(m_bubblesParticleTier).Required();
}

void GameManagerChaosMode::OnEnable() {
    GameManagerVR1::OnEnable();
    SetParticlesShown(false);
}

void GameManagerChaosMode::OnDisable() {
    SetParticlesShown(false);
    GameManagerVR1::OnDisable();
    // Needed when the mode is disabled in mid-game, since GameOver has not dropped the
    // subscription then.
    InGameBonusFruitSliced::OnBonusAchieved->UnsubscribeAll(this);
}

void GameManagerChaosMode::StartGame(const Ref<Level>& level, bool isRestart) {
    InGameBonusFruitSliced::OnBonusAchieved->Subscribe(this, &GameManagerChaosMode::OnTierAchieved);
    GameManagerVR1::StartGame(level, isRestart);
    SetParticlesShown(true);
    // The last game has left its own rates behind.
    m_leaves->Settings().rate = m_leavesParticleTier.at(0).m_emissionRate;
    m_bubbles->Settings().rate = m_bubblesParticleTier.at(0).m_emissionRate;
    m_leaves->Play();
    m_bubbles->Play();
}

void GameManagerChaosMode::OnTierAchieved(int tier) {
    ApplyTier(*m_leaves, m_leavesParticleTier, tier);
    ApplyTier(*m_bubbles, m_bubblesParticleTier, tier);
}

void GameManagerChaosMode::GameOver(GameOverReason reason) {
    m_leaves->Stop();
    m_bubbles->Stop();
    // Done before the base ends the game, so a bonus raised from there cannot emit a burst from
    // the stopped systems.
    InGameBonusFruitSliced::OnBonusAchieved->UnsubscribeAll(this);
    GameManagerVR1::GameOver(reason);
}

void GameManagerChaosMode::SetParticlesShown(bool shown) {
    for (const Ref<ParticleSystem>& particles : {m_leaves, m_bubbles})
        if (particles) particles->Owner().SetActive(shown);
}

}  // namespace orvex
