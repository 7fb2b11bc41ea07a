/*
 * Registers the fields of the rules by name, so that content can set them.
 */
#include "game/levels/game_rules.h"

namespace orvex {

DESCRIBE_TYPE(GameRules) {
    FIELD(m_timer);
    FIELD(m_scoringSystem);
    FIELD(m_bombSliceTextEffect);
    FIELD(m_overrideDefaultGameMusic);
    FIELD(m_canSkewer);
    FIELD(m_trackStats);
    FIELD(m_indicatorMode);
}

}  // namespace orvex
