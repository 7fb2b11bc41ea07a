/*
 * Holds a statistic's value with its extremes; every change to the value goes through
 * SetStatValue, which decides whether listeners hear of it.
 */
#include "progression/stats/stat.h"

namespace orvex {

float Stat::GetValue(ValueType valueType) const {
    if (valueType == ValueType::Min) return MinValue();
    return valueType == ValueType::Max ? MaxValue() : Value();
}

std::string Stat::GetFormattedValue(ValueType valueType) const {
    const std::string& format = GetConfig().m_valueFormat;
    return format.empty() ? FormatNumber(GetValue(valueType)) : Format(format, GetValue(valueType));
}

void Stat::SetStatValue(float value, bool forceSet) {
    // The value starts at 0, so without the flag a first set to 0 would pass for no change.
    const bool isChange = value != Value() || !m_isValueInitialised;
    if (!isChange && !forceSet) return;

    m_isValueInitialised = true;
    m_data.SetValue(value);
    if (!isChange) return;
    OnValueChanged.Raise(*this);
    OnStatValueChanged->Raise(*this);
}

void Stat::LoadFromData(const StatsData& data) {
    // The extremes must go in before the value, which then widens them. Loading kUnset this way
    // leaves both at 0.
    m_data.m_minValue = data.m_minValue;
    m_data.m_maxValue = data.m_maxValue;
    OverrideStatValue(data.m_value);
}

}  // namespace orvex
