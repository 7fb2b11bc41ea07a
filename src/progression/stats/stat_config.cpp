/*
 * Describes the fields of the statistic assets, decides which game rules a statistic accepts, and
 * checks the event name that a tracker saves on.
 */
#include "progression/stats/stat_config.h"

#include "core/collections/list_operations.h"
#include "game/levels/game_rules.h"

namespace orvex {

DESCRIBE_TYPE(StatConfig) {
    FIELD(m_id);
    FIELD(m_displayName);
    FIELD(m_valueFormat);
    FIELD(m_showInProfile);
    FIELD(m_profileValueType);
    FIELD(m_gameRules);
    FIELD(m_gameRulesNeedToFindMatch);
}

DESCRIBE_TYPE(StatBasicConfig::Action) {
    FIELD(m_action);
    FIELD(m_adjustValue);
    FIELD(m_conditions);
    FIELD(m_areaRestriction);
}

DESCRIBE_TYPE(StatBasicConfig) { FIELD(m_actions); }

DESCRIBE_TYPE(StatCompoundConfig::Operation) {
    FIELD(m_operator);
    FIELD(m_numberOperand);
    FIELD(m_statOperand);
}

DESCRIBE_TYPE(StatCompoundConfig) { FIELD(m_operations); }

DESCRIBE_TYPE(StatValueTrackerConfig) {
    FIELD(m_statEvent);
    FIELD(m_saveEvent);
}

DESCRIBE_TYPE(StatsConfig) { FIELD(m_playerStatConfigs); }

bool StatConfig::AcceptsRules(const Ref<GameRules>& rules) const {
    // An event with rules passes only if they are listed, so an empty list turns it away. One
    // without rules passes unless a match is demanded.
    return (!rules && !m_gameRulesNeedToFindMatch) || Utils::Contains(m_gameRules, rules);
}

void StatValueTrackerConfig::Check(Faults& faults) const {
    // An empty name is not reported, so a tracker may go without a save event.
    if (!m_saveEvent.empty()) CheckEventName(m_saveEvent, faults);
}

}  // namespace orvex
