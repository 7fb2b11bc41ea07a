/*
 * Stores each statistic's value and extremes under a name, and marks the save dirty when a record
 * is added.
 */
#include "progression/stats/stats_data.h"

#include <algorithm>

#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"

namespace orvex {

SAVE_CLASS(StatsPlayerDataObject, SaveClass::Place::First);

SaveFields StatsPlayerDataObject::Fields() { return {SAVED(m_stats)}; }

SaveFields StatsPlayerDataObject::StatsData::Fields() { return {SAVED(m_value), SAVED(m_minValue), SAVED(m_maxValue)}; }

void StatsPlayerDataObject::StatsData::SetValue(float value) {
    m_value = value;
    // The extremes only ever widen: with 2 and 9 stored, setting 12 gives 2 and 12.
    m_minValue = std::min(m_minValue, value);
    m_maxValue = std::max(m_maxValue, value);
}

StatsPlayerDataObject::StatsData& StatsPlayerDataObject::GetOrCreate(const std::string& name) {
    // An existing record is left untouched; a new one starts with zeros. Adding it marks the save
    // dirty by itself, so SetStat with all zeros still gets a new name written.
    const auto [record, isNew] = m_stats.try_emplace(name);
    if (isNew) SetIsDirty(true);
    return record->second;
}

void StatsPlayerDataObject::SetStat(const std::string& name, const StatsData& data) {
    StatsData& record = GetOrCreate(name);
    if (record != data) Change(record, data);
}

}  // namespace orvex
