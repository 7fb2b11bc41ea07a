/*
 * Keeps a running count of scored cuts and enters the level whose range holds it. Entering one
 * sets off its effects and the particles of the levels listed before it, sets the score multiplier
 * and raises an event. A reset, which a grounded fruit or a direct call brings about, clears the
 * count and stops the particles.
 */
#include "game/rhythm/streaks/streak_manager_legacy.h"

#include <algorithm>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/particles/particle_system.h"
#include "engine/render/assets/material.h"
#include "game/manager/game_manager.h"
#include "gameplay/fruit/fruit.h"

namespace orvex {

DESCRIBE_TYPE(StreakManagerLegacy::Streak) {
    FIELD(m_streakName);
    FIELD(m_streakRequirement);
    FIELD(m_scoreMultiplier);
    FIELD(m_streakSound);
    FIELD(m_particleEffects).Required();
    FIELD(m_overlayColour);
    FIELD(m_textColourData);
    FIELD(m_streakTitleTextMaterial);
}

void StreakManagerLegacy::Streak::DoStreakEffects() {
    if (IsDoingEffects) return;
    if (m_streakSound) m_streakSound->Play(AudioManager::Instance(), kZero);
    PlayParticleEffects();
}

void StreakManagerLegacy::Streak::PlayParticleEffects() {
    if (!std::exchange(IsDoingEffects, true)) m_particleEffects->Play();
}

void StreakManagerLegacy::Streak::StopStreakEffects() {
    if (std::exchange(IsDoingEffects, false)) m_particleEffects->Stop();
}

DESCRIBE_TYPE(StreakManagerLegacy) {
    FIELD(m_streakBrokenSound);
    FIELD(m_streakInfo);
    OPERATION(ResetStreak);
}

void StreakManagerLegacy::OnCreate() {
    if (Instance) return Destroy(Owner());
    Instance = this;
    Fruit::OnFruitGrounded->Subscribe(this, &Self::ResetStreak);
    GameManager::OnFruitSlicedPoints->Subscribe(this, &Self::OnScoreChange);
}

void StreakManagerLegacy::OnScoreChange() {
    BestStreak = std::max(BestStreak, ++CurrentStreak);
    const auto holdsCount = [this](const Streak& level) {
        return level.m_streakRequirement.IsValueInRange(CurrentStreak);
    };
    if (m_currentStreakInfo && holdsCount(*m_currentStreakInfo)) return;
    const auto level = std::ranges::find_if(m_streakInfo, holdsCount);
    // A count between two ranges changes nothing: with levels at 5 to 9 and 12 to 20, counts 10
    // and 11 stay in the first.
    if (level == m_streakInfo.end()) return;

    IsInStreak = true;
    CurrentStreakIndex = static_cast<int>(level - m_streakInfo.begin());
    m_currentStreakInfo = &*level;
    level->DoStreakEffects();
    // Levels that the count jumped over get particles without their sound; those already running
    // are left alone.
    std::for_each(m_streakInfo.begin(), level, [](Streak& lower) { lower.PlayParticleEffects(); });
    CurrentScoreMultiplier = level->m_scoreMultiplier;
    OnStreakLevelChanged->Raise(*level);
}

void StreakManagerLegacy::ResetStreak() {
    if (std::exchange(IsInStreak, false) && m_streakBrokenSound)
        m_streakBrokenSound->Play(AudioManager::Instance(), kZero);
    CurrentStreak = CurrentStreakIndex = 0;
    for (Streak& level : m_streakInfo) level.StopStreakEffects();
    // A pointer left here would make OnScoreChange return early when the count climbs back into
    // the same range, and the stopped effects would not restart.
    m_currentStreakInfo = nullptr;
    OnStreakReset->Raise();
}

}  // namespace orvex
