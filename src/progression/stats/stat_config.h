#pragma once

#include <string>
#include <vector>

#include "core/events/event_conditions.h"
#include "core/types/area_type.h"
#include "engine/content/asset.h"
#include "engine/localisation/localised_string.h"

namespace orvex {

/// A statistic's value now, or the lowest or highest that it has reached.
enum class StatValueType { Current, Min, Max };

/// What defines a statistic. Its record in the save goes by the asset's name.
class StatConfig : public Asset {
    DECLARE_TYPE(StatConfig, Asset);

public:
    const std::string& ID() const { return m_id.empty() ? Name() : m_id; }
    /// Whether an event under these rules, which may be empty, reaches the statistic.
    bool AcceptsRules(const Ref<GameRules>& rules) const;

    std::string m_id;
    LocalisedString m_displayName;
    std::string m_valueFormat = "{0:0.}";
    bool m_showInProfile = false;
    StatValueType m_profileValueType = StatValueType::Current;
    std::vector<Ref<GameRules>> m_gameRules;  ///< An event that carries rules counts only if they are listed.
    bool m_gameRulesNeedToFindMatch = false;  ///< Events without rules do not count.
};

/// A statistic that events add to or set.
class StatBasicConfig : public StatConfig {
    DECLARE_TYPE(StatBasicConfig, StatConfig);

public:
    enum class ActionOperation { Increment, Set, ResetTracking, Save };

    struct Action {
        DECLARE_RECORD(Action);
        ActionOperation m_action = ActionOperation::Increment;
        float m_adjustValue = 0;
        GameEventMultiPropertyCondition m_conditions;  ///< Of these, `Save` heeds only the event's class.
        std::vector<AreaType> m_areaRestriction;       ///< Empty for anywhere.
    };

    std::vector<Action> m_actions;
};

/// A statistic worked out from others, starting at 0. It is never saved.
class StatCompoundConfig : public StatConfig {
    DECLARE_TYPE(StatCompoundConfig, StatConfig);

public:
    enum class Operator { Add, Subtract, Multiply, Divide, Min, Max };

    struct Operation {
        DECLARE_RECORD(Operation);
        Operator m_operator = Operator::Add;
        float m_numberOperand = 0;
        Ref<StatConfig> m_statOperand;  ///< In place of the number.
    };

    std::vector<Operation> m_operations;
};

/// A statistic that copies a number out of each event of one class.
class StatValueTrackerConfig : public StatConfig {
    DECLARE_TYPE(StatValueTrackerConfig, StatConfig);

public:
    void Check(Faults& faults) const override;

    GameEventAndNumericalProperty m_statEvent;
    std::string m_saveEvent;  ///< The class of the events that save it.
};

/// The statistics that a `StatsManager` keeps.
class StatsConfig : public Asset {
    DECLARE_TYPE(StatsConfig, Asset);

public:
    std::vector<Ref<StatConfig>> m_playerStatConfigs;
};

}  // namespace orvex
