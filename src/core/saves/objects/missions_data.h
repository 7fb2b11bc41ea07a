/*
 * Keeps a record of flags and progress for each mission id, creating it with default values on
 * first use. Getters and setters alike reach it through the map's square brackets, so no caller
 * has to register a mission first.
 */
#pragma once

#include <map>
#include <string>

#include "core/saves/player_data_object.h"

namespace orvex {

/// Progress by mission id. Asking about a mission makes its record, but does not make a write due.
class MissionsPlayerDataObject : public PlayerDataObject {
public:
    struct MissionData {
        bool m_isActive = false;
        bool m_isComplete = false;
        bool m_isCollected = false;
        float m_completionValue = 0;

        SaveFields Fields();
    };

    // The reference stays valid while other missions are added, as std::map does not move its
    // elements, but not after ResetData.
    const MissionData& GetOrCreateMissionData(const std::string& id) { return m_missionData[id]; }
    bool IsActive(const std::string& id) { return m_missionData[id].m_isActive; }
    bool IsComplete(const std::string& id) { return m_missionData[id].m_isComplete; }
    bool IsCollected(const std::string& id) { return m_missionData[id].m_isCollected; }
    float GetCompletionValue(const std::string& id) { return m_missionData[id].m_completionValue; }

    // The three flags are independent: completing a mission neither needs it to be active nor
    // clears that flag. These setters only raise them.
    void SetActive(const std::string& id) { Change(m_missionData[id].m_isActive, true); }
    void SetComplete(const std::string& id) { Change(m_missionData[id].m_isComplete, true); }
    void SetCollected(const std::string& id) { Change(m_missionData[id].m_isCollected, true); }
    void SetCompletionValue(const std::string& id, float value) { Change(m_missionData[id].m_completionValue, value); }
    void IncrementCompletionValue(const std::string& id, float amount);
    // Drops the records themselves, so ids used later start again from the defaults.
    void ResetData() { Change(m_missionData, {}); }

private:
    SaveFields Fields() override;

    std::map<std::string, MissionData> m_missionData;
};

}  // namespace orvex
