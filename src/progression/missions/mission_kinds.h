#pragma once

#include <vector>

#include "core/events/event_conditions.h"
#include "core/utility/ranged_values.h"
#include "progression/missions/mission.h"

namespace orvex {

class AreaUnlocksPlayerDataObject;
class GameEventSetlistUpdated;
class LevelSetlist;
class Stat;
class StatConfig;

/// Completed by a game event that meets a condition, or by enough of them.
class MissionEvent : public Mission {
    DECLARE_TYPE(MissionEvent, Mission);

public:
    bool ShowProgression() const override { return m_isGoldenFruitMission; }
    void Initialize() override;
    void Complete() override;
    float GetCompletionMaxValue() const override { return static_cast<float>(m_neededCompletionAmount); }

    bool m_incrementOnEvent = false;
    int m_neededCompletionAmount = 0;
    std::vector<Ref<GameRules>> m_gameRules;  ///< Empty for any.
    GameEventMultiPropertyCondition m_gameEventConditions;
    bool m_isGoldenFruitMission = false;  ///< Shows its count.

private:
    void GameEventTriggered(const GameEvent& event);
};

/// Completed when a statistic reaches the top of a range. Its progress is the highest value seen, rounded up.
class MissionStat : public Mission {
    DECLARE_TYPE(MissionStat, Mission);

public:
    bool ShowProgression() const override { return true; }
    void Initialize() override;
    void Complete() override;
    float GetCompletionMaxValue() const override;

    Ref<StatConfig> m_statConfig;
    RangedFloat m_statRanges;

private:
    void OnStatChanged();

    Ref<Stat> m_stat;
};

/// Completed when every level of some setlists meets a requirement.
class MissionSetlists : public Mission {
    DECLARE_TYPE(MissionSetlists, Mission);

public:
    enum class CompletionRequirement { AllAttempted, AllPassed, AllMinimumGrade };

    bool ShowProgression() const override { return true; }
    void Initialize() override;
    void Complete() override;
    float GetCompletionMaxValue() const override;
    /// By the last count.
    void CompleteIfConditionsMet();

    std::vector<Ref<LevelSetlist>> m_setlists;
    CompletionRequirement m_requirement = CompletionRequirement::AllAttempted;
    int m_minimumGradeIndex = 0;  ///< The worst that counts; 0 is the best grade.

private:
    void SetlistUpdated(const GameEventSetlistUpdated& event);
    void Evaluate();
    /// Counts again, and tells whether the count has changed.
    bool SetTrackedValue();
    void SetCompletionValue(float value);

    float m_currentReqValue = 0;
    bool m_isListening = false;
};

/// Completed when an area of the hub is unlocked.
class MissionAreaUnlock : public Mission {
    DECLARE_TYPE(MissionAreaUnlock, Mission);

public:
    void Initialize() override;

    AreaType m_areaType = AreaType::Unknown;

private:
    void AreaUnlocked(AreaUnlocksPlayerDataObject& areas);
};

}  // namespace orvex
