#pragma once

#include <vector>

#include "progression/missions/mission.h"

namespace orvex {

/// A chain of missions shown as one. It answers for its current step, and moves on when that is claimed. Its own saved
/// progress is the step's index.
class MissionIncremental : public Mission {
    DECLARE_TYPE(MissionIncremental, Mission);

public:
    struct Increment {
        DECLARE_RECORD(Increment);
        Ref<Mission> m_mission;
        int m_incrementCompletionValue = -1;  ///< The maximum that is shown.
    };

    /// The chain's own for the last step, which pays both.
    const MissionReward& Reward() const override;
    bool ShowProgression() const override { return IsCurrentIncrementValid() && Step().ShowProgression(); }
    void Initialize() override;
    /// After the last step, that step's.
    float GetCompletionCurrentValue() override;
    void SetCompletionCurrentValue(float value) override;
    float GetCompletionMaxValue() const override;
    bool IsComplete() override;
    bool IsCollected() override;
    bool IsCompleteNotCollected() override;
    void CollectReward() override;

    const std::vector<Increment>& Increments() const { return m_increments; }
    int CurrentIncrementIndex() const { return m_currentIndex; }
    /// Throws after the last step.
    const Increment& CurrentIncrement() const { return m_increments.at(m_currentIndex); }
    bool IsCurrentIncrementValid() const { return m_currentIndex < std::ssize(m_increments); }
    bool IsNextIncrementValid() const { return m_currentIndex + 1 < std::ssize(m_increments); }
    bool IsFullyComplete() { return Mission::IsComplete(); }

private:
    Mission& Step() const { return *CurrentIncrement().m_mission; }
    const Increment* ShownIncrement() const;
    /// The current step, initialised and followed.
    Mission& InitializeCurrentIncrement();
    void StopFollowing();
    void OnCurrentIncrementComplete();

    std::vector<Increment> m_increments;
    int m_currentIndex = 0;
    Ref<Mission> m_followedStep;
};

}  // namespace orvex
