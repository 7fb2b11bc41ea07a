#pragma once

#include <vector>

#include "engine/text/text_graphic.h"
#include "game/scoring/effects/bonus_effect_base.h"

namespace orvex {

/// A bonus text whose colours and voice follow the tier reached.
class BonusEffectTier : public BonusEffectBase {
    DECLARE_TYPE(BonusEffectTier, BonusEffectBase);

public:
    struct TierEffect {
        DECLARE_RECORD(TierEffect);
        CornerGradient m_gradient;
        Ref<ISound> m_soundCue;
    };

    void Init(const EffectInformation& information) override;

private:
    void UpdateBonusName() override;
    Routine EffectRoutine() override;

    std::vector<TierEffect> m_tierEffects;  ///< From tier 1; the last serves all higher ones.
    int m_currentTier = 0;
    int m_currentScore = 0;
};

}  // namespace orvex
