/*
 * Switches the effect objects of one streak tier on and off. Its owner names the tier through
 * SetStreakTier, and from then on each tier event received while enabled is compared with that
 * tier. RecycleEffect ends its use.
 */
#include "game/rhythm/streaks/streak_effect.h"

#include "core/pools/pooled_object.h"
#include "engine/text/text_graphic.h"
#include "game/rhythm/streaks/streak_manager.h"

namespace orvex {

DESCRIBE_TYPE(StreakEffect::Effect) {
    FIELD(m_isAdditive);
    FIELD(m_effectObject);
}

DESCRIBE_TYPE(StreakEffect) {
    FIELD(m_streakReachedEffects);
    FIELD(m_streakText);
    FIELD(m_pooledObject);
}

void StreakEffect::OnEnable() { StreakManager::OnStreakTierChanged->Subscribe(this, &Self::OnStreakTierChanged); }

void StreakEffect::OnDisable() { StreakManager::OnStreakTierChanged->Unsubscribe(this, &Self::OnStreakTierChanged); }

void StreakEffect::SetStreakTier(const Ref<StreakTier>& tier, int tierID) {
    m_streakTier = tier;
    m_tierID = tierID;
    ShowName();
}

void StreakEffect::ShowName() {
    // The manager must already hold a name for this tier, so it fills its names before it spawns
    // any effects.
    if (m_streakText) m_streakText->SetText(StreakManager::Instance->StreakNames().at(m_streakTier));
}

void StreakEffect::SetEffectsActive(bool active) {
    for (const Effect& effect : m_streakReachedEffects)
        if (effect.m_effectObject) effect.m_effectObject->SetActive(active);
}

void StreakEffect::OnStreakTierChanged(const Ref<StreakTier>& newTier, int tierID) {
    const bool isOwnTier = newTier == m_streakTier;
    // For an effect of tier 2, a climb to 3 keeps the additive objects on and turns the others
    // off. A break to 0 turns off both.
    for (const Effect& effect : m_streakReachedEffects)
        if (effect.m_effectObject)
            effect.m_effectObject->SetActive(effect.m_isAdditive ? tierID >= m_tierID : isOwnTier);
    if (isOwnTier) ShowName();
}

void StreakEffect::RecycleEffect() {
    SetEffectsActive(false);
    m_pooledObject ? m_pooledObject->Recycle() : Destroy(Owner());
}

}  // namespace orvex
