#pragma once

#include <vector>

#include "game/scoring/effects/bonus_effect_base.h"

namespace orvex {

/// A bonus text whose sound rises with the number of fruit.
class ComboEffect : public BonusEffectBase {
    DECLARE_TYPE(ComboEffect, BonusEffectBase);

public:
    /// Shows one from the template's pool. Nothing happens without a template, or when the pool has none to lend.
    static void Show(const Ref<ComboEffect>& effectTemplate, Vec3 position, int fruitInCombo, int score);

    void Init(const EffectInformation& information) override;

private:
    Routine EffectRoutine() override;

    std::vector<Ref<ISound>> m_perComboCountSoundEffects;  ///< By number of fruit; the last serves all larger ones.
    EffectInformation m_cachedEffectInformation;
};

}  // namespace orvex
