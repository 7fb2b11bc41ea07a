/*
 * Turns configs into live statistics and indexes them by the names of the events that feed them
 * and of those that save them. An event first updates its receivers, and then the statistics due
 * on it are copied into the player's data. Loading walks the save index in the other direction
 * whenever a different data object appears. Compound statistics stay out of both indexes, because
 * they follow their operands.
 */
#include "progression/stats/stats_manager.h"

#include "core/collections/list_operations.h"
#include "core/saves/player_data_manager.h"
#include "game/levels/game_rules.h"
#include "progression/stats/stat_kinds.h"

namespace orvex {
namespace {

void Register(std::vector<Stat*>& stats, Stat& stat) {
    // A statistic with two actions on one event must be listed once: it goes through all its
    // actions per call, so a second entry would turn an increment of 1 into 2.
    if (!Utils::Contains(stats, &stat)) stats.push_back(&stat);
}

}  // namespace

DESCRIBE_TYPE(StatsManager::StatCondition) {
    FIELD(m_stat);
    FIELD(m_inspectedStatValue);
    FIELD(m_operation);
    FIELD(m_targetValue);
}

DESCRIBE_TYPE(StatsManager) {
    FIELD(m_config).Required();
    OPERATION(ResetAllStats);
}

bool StatsManager::StatCondition::IsConditionMet() const {
    const Ref<StatsManager> manager = Instance();
    // Without a manager the test still runs, against 0.
    const float value = manager ? manager->GetStatValue(m_stat, m_inspectedStatValue) : 0;
    return Utils::PerformOperation(m_operation, value, m_targetValue);
}

Ref<StatsManager> StatsManager::Instance() {
    // Nothing is cached when the search fails, so a manager that appears later is still found.
    if (!s_instance) s_instance = FindComponent<StatsManager>();
    return s_instance;
}

void StatsManager::OnCreate() {
    // The statistics must exist before the listener below is added, since adding it calls it at
    // once and it loads into them. Only then is OnInitialized raised, so its listeners find
    // restored values.
    AddStats(m_config->m_playerStatConfigs);
    GameEvent::OnEventTriggered->Subscribe(this, &StatsManager::OnEventTriggered);
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<StatsPlayerDataObject>(
        this, &StatsManager::OnStatsPlayerDataChanged);
    PlayerDataManager::OnPlayerDataReset->Subscribe(this, &StatsManager::OnStatsPlayerDataChanged);
    m_isInitialised = true;
    OnInitialized->Raise();
}

void StatsManager::OnDestroy() { GameEvent::OnEventTriggered->Unsubscribe(this, &StatsManager::OnEventTriggered); }

void StatsManager::AddStats(std::span<const Ref<StatConfig>> configs) {
    for (const Ref<StatConfig>& config : configs) {
        if (config) AddStat(*config);
    }
    // Linked after the whole list is built, so a compound may name a statistic that comes later in
    // it. Compounds from earlier calls are linked again, as their operands may have arrived only
    // now.
    for (const auto& compound : m_compoundStats) static_cast<StatCompound&>(*compound).FollowOperands(*this);
}

void StatsManager::AddStat(const StatConfig& config) {
    // A basic config without actions matches none of the branches, so nothing is built for it.
    if (const auto* basic = Cast<StatBasicConfig>(&config); basic && !basic->m_actions.empty()) {
        // The indexes keep plain pointers. They stay valid as the vector grows, because each
        // statistic has its own allocation.
        Stat& stat = *m_eventStats.emplace_back(std::make_unique<StatBasic>(*basic));
        for (const StatBasicConfig::Action& action : basic->m_actions) {
            const std::string& eventName = action.m_conditions.m_eventTypeName;
            Register(m_eventStatMapping[eventName], stat);
            if (action.m_action == StatBasicConfig::ActionOperation::Save)
                Register(m_saveEventMapping[eventName], stat);
        }
    } else if (const auto* compound = Cast<StatCompoundConfig>(&config)) {
        m_compoundStats.push_back(std::make_unique<StatCompound>(*compound));
    } else if (const auto* tracker = Cast<StatValueTrackerConfig>(&config)) {
        Stat& stat = *m_eventStats.emplace_back(std::make_unique<StatValueTracker>(*tracker));
        Register(m_eventStatMapping[tracker->m_statEvent.m_gameEvent], stat);
        Register(m_saveEventMapping[tracker->m_saveEvent], stat);
    }
}

Ref<Stat> StatsManager::GetStat(const Ref<StatConfig>& config) const {
    if (!config) return nullptr;
    for (const auto& stat : m_eventStats) {
        // Event statistics match by ID, so another asset with the same ID finds the same
        // statistic, and the first one built wins. Compounds match only by the asset itself.
        if (stat->GetConfig().ID() == config->ID()) return *stat;
    }
    for (const auto& stat : m_compoundStats) {
        if (config == &stat->GetConfig()) return *stat;
    }
    return nullptr;
}

float StatsManager::GetStatValue(const Ref<StatConfig>& config, Stat::ValueType valueType) const {
    const Ref<Stat> stat = GetStat(config);
    return stat ? stat->GetValue(valueType) : 0;
}

void StatsManager::ResetAllStats() {
    // Compounds need no reset of their own: a changed operand makes them recompute.
    for (const auto& stat : m_eventStats) stat->ResetStatValue();
}

void StatsManager::OnEventTriggered(const GameEvent& event) {
    // Rules that turn tracking off stop the saving as well as the counting.
    if (event.GameRules && !event.GameRules->m_trackStats) return;

    if (const auto receivers = m_eventStatMapping.find(event.Name()); receivers != m_eventStatMapping.end()) {
        for (Stat* stat : receivers->second) {
            if (stat->GetConfig().AcceptsRules(event.GameRules)) stat->OnEventReceived(event);
        }
    }
    // Saving waits until all receivers have run. If one event adds 1 to a value of 4 and also
    // saves it, 5 is stored.
    if (const auto due = m_saveEventMapping.find(event.Name()); due != m_saveEventMapping.end()) {
        auto& saved = PlayerDataManager::Instance().Get<StatsPlayerDataObject>();
        for (const Stat* stat : due->second) saved.SetStat(stat->Name(), stat->Data());
    }
}

void StatsManager::OnStatsPlayerDataChanged() {
    // Our own saves are reported here too. Loading then would undo what other statistics have not saved yet.
    auto& saved = PlayerDataManager::Instance().Get<StatsPlayerDataObject>();
    // This compares which object it is, not its contents, so a second report of the same object
    // loads nothing.
    if (m_loadedFrom == &saved) return;
    m_loadedFrom = saved;

    for (const auto& [eventName, stats] : m_saveEventMapping) {
        for (Stat* stat : stats) {
            const auto record = saved.Stats().find(stat->Name());
            // A missing record loads as unset, so nothing from the previously loaded data lingers.
            stat->LoadFromData(record == saved.Stats().end() ? Stat::kUnset : record->second);
        }
    }
}

}  // namespace orvex
