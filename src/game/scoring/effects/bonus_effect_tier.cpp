/*
 * Adds the score to the name line, and a gradient and sound chosen by tier once the base reveal
 * has finished.
 */
#include "game/scoring/effects/bonus_effect_tier.h"

#include <algorithm>

namespace orvex {

DESCRIBE_TYPE(BonusEffectTier::TierEffect) {
    FIELD(m_gradient);
    FIELD(m_soundCue);
}

DESCRIBE_TYPE(BonusEffectTier) { FIELD(m_tierEffects).Required(); }

void BonusEffectTier::Init(const EffectInformation& information) {
    // Stored before the base Init, which calls the UpdateBonusName below; later localisation
    // events need the score again too.
    m_currentTier = information.m_tier;
    m_currentScore = information.m_score;
    BonusEffectBase::Init(information);
}

void BonusEffectTier::UpdateBonusName() {
    if (m_bonusText) m_bonusText->SetText(Format(m_scoreTextFormat, m_currentScore) + " " + m_bonusTextString.Text());
}

Routine BonusEffectTier::EffectRoutine() {
    co_await BonusEffectBase::EffectRoutine();
    if (m_tierEffects.empty()) co_return;
    // Tier 1 is element 0. With 3 entries, tier 5 uses element 2 and tier 0 uses element 0. The
    // empty test above keeps the clamp's bounds in order.
    const TierEffect& effect = m_tierEffects[std::clamp(m_currentTier, 1, static_cast<int>(m_tierEffects.size())) - 1];
    if (m_bonusText) m_bonusText->SetGradient(effect.m_gradient);
    Play(effect.m_soundCue);
}

}  // namespace orvex
