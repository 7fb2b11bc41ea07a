#pragma once

#include <map>
#include <string>

#include "core/saves/player_data_object.h"

namespace orvex {

/// The saved statistics, by the names of their assets.
class StatsPlayerDataObject : public PlayerDataObject {
public:
    struct StatsData {
        float m_value = 0;
        float m_minValue = 0;
        float m_maxValue = 0;

        /// Widens the extremes to include it.
        void SetValue(float value);
        SaveFields Fields();
        bool operator==(const StatsData&) const = default;
    };

    const std::map<std::string, StatsData>& Stats() const { return m_stats; }
    StatsData& GetOrCreate(const std::string& name);
    /// Makes a write due only if the record is new or different.
    void SetStat(const std::string& name, const StatsData& data);

private:
    SaveFields Fields() override;

    std::map<std::string, StatsData> m_stats;
};

}  // namespace orvex
