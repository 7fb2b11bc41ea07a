#pragma once

#include <limits>
#include <string>

#include "engine/scene/event.h"
#include "progression/stats/stat_config.h"
#include "progression/stats/stats_data.h"

namespace orvex {

/// A live statistic, owned by the `StatsManager`.
class Stat : public Entity {
public:
    using ValueType = StatValueType;
    using StatsData = StatsPlayerDataObject::StatsData;

    /// The record of a statistic that has never had a value.
    static constexpr StatsData kUnset{0, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};

    /// Raised after the statistic's own `OnValueChanged`.
    static inline PerRun<Event<Stat&>> OnStatValueChanged;

    virtual const StatConfig& GetConfig() const = 0;
    virtual void OnEventReceived(const GameEvent& event) = 0;

    const std::string& Name() const { return GetConfig().Name(); }
    float Value() const { return m_data.m_value; }
    float MinValue() const { return m_data.m_minValue; }
    float MaxValue() const { return m_data.m_maxValue; }
    const StatsData& Data() const { return m_data; }
    float GetValue(ValueType valueType) const;
    std::string GetFormattedValue(ValueType valueType) const;

    /// A forced set widens the extremes even when the value stays the same.
    void SetStatValue(float value, bool forceSet);
    void SetValue(float value) { SetStatValue(value, false); }
    void AddToStatValue(float amount) { SetValue(Value() + amount); }
    void OverrideStatValue(float value) { SetStatValue(value, true); }
    /// Keeps the extremes.
    void ResetStatValue() { OverrideStatValue(0); }
    void LoadFromData(const StatsData& data);

    /// Also raised by the first set, whatever its value.
    Event<Stat&> OnValueChanged;

private:
    StatsData m_data = kUnset;
    bool m_isValueInitialised = false;
};

}  // namespace orvex
