/*
 * Brings the missions to life in a fixed order: the save object is fetched, missions are
 * initialised, listeners are told, and then rewards and groups are evaluated again. Afterwards it
 * only reacts to areas being entered, activating their groups. The counts are computed from the
 * missions on each call.
 */
#include "progression/missions/mission_manager.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "core/saves/objects/area_unlocks_data.h"
#include "core/saves/objects/missions_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/render/assets/sprite.h"
#include "world/areas/area_manager.h"

namespace orvex {

DESCRIBE_TYPE(MissionManager::GroupMissionInfo) {
    FIELD(m_groupMission).Required();
    FIELD(m_activateOnArea);
    FIELD(m_background);
}

DESCRIBE_TYPE(MissionManager) {
    FIELD(m_missions);
    FIELD(m_groupMissionsInfo);
    FIELD(m_reevaluateRewardsOnStart);
}

void MissionManager::OnStart() {
    // A second manager removes its own object and leaves the first in charge.
    if (Instance) return Destroy(Owner());
    Instance = this;
    m_saved = PlayerDataManager::Instance().Get<MissionsPlayerDataObject>();

    InitializeMissions();
    if (m_reevaluateRewardsOnStart) ReevaluateRewards();
    ReevaluateActiveGroups();
    AreaManager::OnAreaEntered->Subscribe(this, &MissionManager::OnAreaEntered);
}

MissionsPlayerDataObject& MissionManager::MissionPlayerDataObject() const { return *m_saved; }

int MissionManager::CompletedMissionCount() const {
    // The call is virtual, so a chain counts by its current step until its last step is claimed.
    return static_cast<int>(std::ranges::count_if(m_missions, &Mission::IsComplete));
}

int MissionManager::ReadyToCollectMissionCount() const {
    return static_cast<int>(std::ranges::count_if(m_missions, &Mission::IsCompleteNotCollected));
}

void MissionManager::InitializeMissions() {
    for (const Ref<Mission>& mission : m_missions) {
        if (!mission->Initialized()) InitializeMissionAndDependencies(*mission);
    }
    // Set before the event, so that IsReady is already true for its listeners.
    m_completedInitialization = true;
    OnMissionsInitialized->Raise();
}

void MissionManager::InitializeMissionAndDependencies(Mission& mission) {
    if (const auto* group = Cast<MissionTrackOtherMissions>(&mission)) {
        for (const Ref<Mission>& tracked : group->m_missionsToTrack) {
            // Tracked missions come before their group, at any depth: a group of A and B gives A,
            // B, group. The list then skips those already initialised.
            if (!tracked->Initialized() && !tracked->IsComplete()) InitializeMissionAndDependencies(*tracked);
        }
    }
    mission.Initialize();
}

void MissionManager::ReevaluateRewards() const {
    for (const Ref<Mission>& mission : m_missions) mission->ReevaluateReward();
}

void MissionManager::ReevaluateActiveGroups() const {
    const auto& areas = PlayerDataManager::Instance().Get<AreaUnlocksPlayerDataObject>();
    for (const GroupMissionInfo& info : m_groupMissionsInfo) {
        // Covers areas unlocked before this start, which may not be entered again soon.
        if (areas.IsAreaUnlocked(info.m_activateOnArea)) info.m_groupMission->SetActive(true);
    }
}

void MissionManager::OnAreaEntered(AreaType area) {
    for (const GroupMissionInfo& info : m_groupMissionsInfo) {
        if (info.m_activateOnArea == area && !info.m_groupMission->IsActive()) info.m_groupMission->SetActive(true);
    }
}

void MissionManager::Check(Faults& faults) const {
    std::set<std::string> ids;
    for (const Ref<Mission>& mission : m_missions) {
        // An insertion fails for an id already seen, so three missions sharing one give two
        // faults.
        if (mission && !ids.insert(mission->m_id).second)
            faults.push_back(fmt::format("Two missions have the id \"{}\".", mission->m_id));
    }
}

}  // namespace orvex
