#pragma once

#include <vector>

#include "progression/stats/stat.h"

namespace orvex {

class StatsManager;

/// Performs its configured actions as their events arrive.
class StatBasic : public Stat {
public:
    struct ActionTracker {
        const StatBasicConfig::Action* m_action = nullptr;
        bool IsSatisfied = false;  ///< Whether the last event of the action's class met its condition.
    };

    explicit StatBasic(const StatBasicConfig& config);

    const StatBasicConfig& GetConfig() const override { return m_config; }
    void OnEventReceived(const GameEvent& event) override;

private:
    void Perform(const StatBasicConfig::Action& action);

    const StatBasicConfig& m_config;
    std::vector<ActionTracker> m_actionTrackers;
};

/// Follows the statistics that it is made of.
class StatCompound : public Stat {
public:
    explicit StatCompound(const StatCompoundConfig& config) : m_config(config) {}

    const StatCompoundConfig& GetConfig() const override { return m_config; }
    void OnEventReceived(const GameEvent&) override {}

    /// May be called again when the manager has gained statistics.
    void FollowOperands(const StatsManager& manager);

private:
    void Recompute();

    const StatCompoundConfig& m_config;
    std::vector<Ref<Stat>> m_operands;  ///< One for each operation; empty where that uses its number.
};

/// Holds a number from the latest event of one class.
class StatValueTracker : public Stat {
public:
    explicit StatValueTracker(const StatValueTrackerConfig& config) : m_config(config) {}

    const StatValueTrackerConfig& GetConfig() const override { return m_config; }
    void OnEventReceived(const GameEvent& event) override;

private:
    const StatValueTrackerConfig& m_config;
};

}  // namespace orvex
