#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "progression/missions/checklist_missions.h"

namespace engine {
class Sprite;
}

namespace orvex {

/// Holds every mission of the game, initialises them when it starts, and activates the groups by area.
///
/// Whatever needs missions tests `IsReady`, and subscribes to `OnMissionsInitialized` while it is false.
class MissionManager : public Component {
    DECLARE_TYPE(MissionManager, Component);

public:
    struct GroupMissionInfo {
        DECLARE_RECORD(GroupMissionInfo);
        Ref<MissionTrackOtherMissions> m_groupMission;
        AreaType m_activateOnArea = AreaType::Unknown;  ///< When it is entered, or found unlocked at the start.
        Ref<Sprite> m_background;                       ///< Behind the group's details on the pad.
    };

    static inline PerRun<Ref<MissionManager>> Instance;
    static inline PerRun<Event<>> OnMissionsInitialized;

    static bool IsReady() { return Instance && Instance->CompletedInitialization(); }

    bool CompletedInitialization() const { return m_completedInitialization; }
    MissionsPlayerDataObject& MissionPlayerDataObject() const;
    int TotalMissionCount() const { return static_cast<int>(m_missions.size()); }
    int CompletedMissionCount() const;
    int ReadyToCollectMissionCount() const;

    void Check(Faults& faults) const override;

    std::vector<Ref<Mission>> m_missions;               ///< In the order of initialisation.
    std::vector<GroupMissionInfo> m_groupMissionsInfo;  ///< In the pad's order.

private:
    void OnStart() override;
    void InitializeMissions();
    static void InitializeMissionAndDependencies(Mission& mission);
    void ReevaluateRewards() const;
    void ReevaluateActiveGroups() const;
    void OnAreaEntered(AreaType area);

    /// So that a reward which an update adds to a collected mission still reaches the player.
    bool m_reevaluateRewardsOnStart = false;

    Ref<MissionsPlayerDataObject> m_saved;
    bool m_completedInitialization = false;
};

}  // namespace orvex
