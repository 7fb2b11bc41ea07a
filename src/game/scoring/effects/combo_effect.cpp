/*
 * Shows a pooled text for a combo, and after the base reveal plays a sound picked by the number of
 * fruit.
 */
#include "game/scoring/effects/combo_effect.h"

#include <algorithm>

#include "core/pools/object_pool.h"

namespace orvex {

DESCRIBE_TYPE(ComboEffect) { FIELD(m_perComboCountSoundEffects); }

void ComboEffect::Show(const Ref<ComboEffect>& effectTemplate, Vec3 position, int fruitInCombo, int score) {
    if (const Ref<ComboEffect> effect = ObjectPool::GetObject(effectTemplate, position, Quat()))
        effect->Init({0, fruitInCombo, score});
}

void ComboEffect::Init(const EffectInformation& information) {
    // Must precede the base Init, which starts the routine that reads this copy.
    m_cachedEffectInformation = information;
    BonusEffectBase::Init(information);
}

Routine ComboEffect::EffectRoutine() {
    co_await BonusEffectBase::EffectRoutine();
    if (m_perComboCountSoundEffects.empty()) co_return;
    const int last = static_cast<int>(m_perComboCountSoundEffects.size()) - 1;
    // The count is the index itself, with no shift by one: with 6 sounds, 4 fruit play element 4
    // and 9 fruit play element 5.
    Play(m_perComboCountSoundEffects[std::clamp(m_cachedEffectInformation.m_fruitInCombo, 0, last)]);
}

}  // namespace orvex
