/*
 * Implements three ways for a statistic to get its value: by performing actions on events, by
 * computing from other statistics, or by copying a number out of an event. All end in
 * Stat::SetStatValue, so a change in one raises OnValueChanged, and that is what makes a compound
 * recompute.
 */
#include "progression/stats/stat_kinds.h"

#include <algorithm>

#include "progression/player_area.h"
#include "progression/stats/stats_manager.h"

namespace orvex {
namespace {

float Apply(StatCompoundConfig::Operator op, float input, float operand) {
    using enum StatCompoundConfig::Operator;
    switch (op) {
        case Add: return input + operand;
        case Subtract: return input - operand;
        case Multiply: return input * operand;
        // Dividing by zero gives 0, which keeps infinity and NaN out of the extremes.
        case Divide: return operand == 0 ? 0 : input / operand;
        case Min: return std::min(input, operand);
        case Max: return std::max(input, operand);
    }
    return input;
}

}  // namespace

StatBasic::StatBasic(const StatBasicConfig& config) : m_config(config) {
    // The trackers point into the config's own list, so the config must outlive this and its
    // actions must not be moved.
    for (const StatBasicConfig::Action& action : config.m_actions) m_actionTrackers.push_back({&action});
}

void StatBasic::OnEventReceived(const GameEvent& event) {
    for (ActionTracker& tracker : m_actionTrackers) {
        const StatBasicConfig::Action& action = *tracker.m_action;
        if (!action.m_conditions.IsCorrectGameEvent(event)) continue;
        // Noted before the area is checked, so an action can be satisfied yet not performed
        // because the player is elsewhere.
        tracker.IsSatisfied = action.m_conditions.IsConditionMet(event);
        if (tracker.IsSatisfied && IsPlayerWithin(action.m_areaRestriction)) Perform(action);
    }
}

void StatBasic::Perform(const StatBasicConfig::Action& action) {
    using enum StatBasicConfig::ActionOperation;
    switch (action.m_action) {
        case Increment: AddToStatValue(action.m_adjustValue); break;
        case Set: SetValue(action.m_adjustValue); break;
        case ResetTracking:
            // This clears the tracker of the reset action itself too. Actions later in the list
            // can still become satisfied by the same event.
            for (ActionTracker& tracker : m_actionTrackers) tracker.IsSatisfied = false;
            break;
        case Save: break;  // The manager saves, once every statistic has had the event.
    }
}

void StatCompound::FollowOperands(const StatsManager& manager) {
    // Rebuilt from scratch, with an empty entry where no statistic is found, so that index i here
    // always matches operation i in Recompute.
    m_operands.clear();
    for (const StatCompoundConfig::Operation& operation : m_config.m_operations) {
        const Ref<Stat>& operand = m_operands.emplace_back(manager.GetStat(operation.m_statOperand));
        if (!operand) continue;
        // Without this, a second call, or an operand used in two operations, would make one change
        // recompute the result twice.
        operand->OnValueChanged.Unsubscribe(this, &StatCompound::Recompute);
        operand->OnValueChanged.Subscribe(this, &StatCompound::Recompute);
    }
}

void StatCompound::Recompute() {
    // Operations run in order with no precedence. Adding a statistic at 7 and then multiplying by
    // 2 gives 0 + 7 = 7, then 14; with the multiplication first, it would be 0 * 2 + 7 = 7.
    float result = 0;
    for (std::size_t i = 0; i < m_operands.size(); ++i) {
        const StatCompoundConfig::Operation& operation = m_config.m_operations[i];
        result =
            Apply(operation.m_operator, result, m_operands[i] ? m_operands[i]->Value() : operation.m_numberOperand);
    }
    SetValue(result);
}

void StatValueTracker::OnEventReceived(const GameEvent& event) {
    if (float value = 0; m_config.m_statEvent.GetNumericalValue(event, value)) SetValue(value);
}

}  // namespace orvex
