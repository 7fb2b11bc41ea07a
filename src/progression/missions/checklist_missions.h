#pragma once

#include <vector>

#include "progression/missions/mission.h"

namespace orvex {

/// Completed when every member of a list is done. Its progress is the highest count seen.
class MissionChecklist : public Mission {
    DECLARE_TYPE(MissionChecklist, Mission);

public:
    void Initialize() override;
    void Complete() override;
    float GetCompletionMaxValue() const override { return static_cast<float>(MemberCount()); }
    /// By the last count.
    void CompleteIfConditionsMet();

protected:
    virtual int MemberCount() const = 0;
    virtual bool IsMemberDone(int index) const = 0;
    /// What is raised when that member may have become done.
    virtual Event<>& MemberEvent(int index) const = 0;

    int m_doneCount = 0;

private:
    void Recount();
};

/// A group of missions.
class MissionTrackOtherMissions : public MissionChecklist {
    DECLARE_TYPE(MissionTrackOtherMissions, MissionChecklist);

public:
    bool ShowProgression() const override { return true; }
    void Initialize() override;
    bool AreMissionsCollected() const;

    std::vector<Ref<Mission>> m_missionsToTrack;  ///< A chain counts only after its last step.

private:
    int MemberCount() const override { return static_cast<int>(m_missionsToTrack.size()); }
    bool IsMemberDone(int index) const override;
    Event<>& MemberEvent(int index) const override { return m_missionsToTrack[index]->OnComplete; }
};

/// Completed when everything in a list is unlocked, or has been seen.
class MissionUnlockables : public MissionChecklist {
    DECLARE_TYPE(MissionUnlockables, MissionChecklist);

public:
    bool ShowProgression() const override { return MemberCount() > 1; }

    std::vector<Ref<Unlockable>> m_unlockables;
    bool m_requireUnlockableSeen = false;

private:
    int MemberCount() const override { return static_cast<int>(m_unlockables.size()); }
    bool IsMemberDone(int index) const override;
    Event<>& MemberEvent(int index) const override;
};

}  // namespace orvex
