/*
 * Writes the tier's name with its score reward on the line below, so that a reward of 500 reads "
 * +500".
 */
#include "ui/screens/floating_text/comb_blitz_tier_effect.h"

#include "engine/text/text_graphic.h"
#include "game/manager/arcade/combo_blitz_manager.h"

namespace orvex {

DESCRIBE_TYPE(CombBlitzTierEffect) {
    FIELD(m_blitzTier).Required();
    FIELD(m_blitzText).Required();
}

void CombBlitzTierEffect::OnStart() {
    m_blitzText->SetText(m_blitzTier->m_tierName.Text() + Format("\n +{0}", m_blitzTier->m_tierScoreReward));
}

}  // namespace orvex
