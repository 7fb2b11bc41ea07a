/*
 * Builds a row of the results from a share of the maximum, and formats its label on request.
 */
#include "game/scoring/bonuses/score_bonus.h"

#include "engine/math/scalar.h"

namespace orvex {

DESCRIBE_TYPE(ScoreBonus) {
    FIELD(m_type);
    FIELD(m_maxBonus);
    FIELD(m_bonusText);
    FIELD(m_icon);
}

std::string ScoreBonus::BonusData::GetLabel() const {
    const std::vector<FormatArgument> arguments(m_bonusTextParams.begin(), m_bonusTextParams.end());
    return FormatList(m_bonusTextString.Text(), arguments);
}

ScoreBonus::BonusData ScoreBonus::Row(float share, std::vector<std::string> parameters) const {
    // The points are rounded while the share is kept as given: 0.333 of 200 gives 67 points beside
    // a share of 0.333.
    return {&GetType(),  RoundToInt(share * static_cast<float>(m_maxBonus)),
            m_maxBonus,  share,
            m_bonusText, std::move(parameters),
            m_icon};
}

}  // namespace orvex
