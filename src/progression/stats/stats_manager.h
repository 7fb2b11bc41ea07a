#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "progression/stats/stat.h"

namespace orvex {

/// Builds the configured statistics, routes game events to them, and saves and restores them.
class StatsManager : public Component {
    DECLARE_TYPE(StatsManager, Component);

public:
    /// An authored test of a statistic. One that is not kept counts as 0.
    struct StatCondition {
        DECLARE_RECORD(StatCondition);
        bool IsConditionMet() const;

        Ref<StatConfig> m_stat;
        Stat::ValueType m_inspectedStatValue = Stat::ValueType::Current;
        Utils::Operator m_operation = Utils::Operator::None;
        float m_targetValue = 0;
    };

    static inline PerRun<Event<>> OnInitialized;

    /// Empty without a manager in the scene.
    static Ref<StatsManager> Instance();

    bool IsInitialised() const { return m_isInitialised; }
    /// Empty for a statistic that is not kept, and for a basic one without actions.
    Ref<Stat> GetStat(const Ref<StatConfig>& config) const;
    float GetStatValue(const Ref<StatConfig>& config, Stat::ValueType valueType) const;
    void ResetAllStats();
    void AddStats(std::span<const Ref<StatConfig>> configs);

private:
    using StatsByEvent = std::map<std::string, std::vector<Stat*>, std::less<>>;

    void OnCreate() override;
    void OnDestroy() override;
    void AddStat(const StatConfig& config);
    void OnEventTriggered(const GameEvent& event);
    void OnStatsPlayerDataChanged();

    static inline PerRun<Ref<StatsManager>> s_instance;

    Ref<StatsConfig> m_config;

    std::vector<std::unique_ptr<Stat>> m_eventStats;
    std::vector<std::unique_ptr<Stat>> m_compoundStats;
    StatsByEvent m_eventStatMapping;
    StatsByEvent m_saveEventMapping;
    Ref<StatsPlayerDataObject> m_loadedFrom;
    bool m_isInitialised = false;
};

}  // namespace orvex
