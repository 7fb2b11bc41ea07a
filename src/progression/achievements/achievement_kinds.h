#pragma once

#include <vector>

#include "core/events/event_conditions.h"
#include "progression/achievements/achievement_base.h"

namespace orvex {

class Stat;
class StatConfig;
class Unlockable;

/// Earned by a game event that meets a condition.
class AchievementEvent : public AchievementBase {
    DECLARE_TYPE(AchievementEvent, AchievementBase);

public:
    void Initialize() override;
    void Unlock() override;

private:
    void GameEventTriggered(const GameEvent& event);

    std::vector<Ref<GameRules>> m_gameRules;  ///< Empty for any.
    GameEventMultiPropertyCondition m_gameEventConditions;
};

/// Mirrors a statistic, rounded up, into the platform's counter of the same id.
class AchievementStat : public AchievementBase {
    DECLARE_TYPE(AchievementStat, AchievementBase);

public:
    void Initialize() override;

private:
    void OnStatChanged(Stat& stat);

    Ref<StatConfig> m_statConfig;
};

/// Earned once everything in a list is unlocked.
class AchievementUnlockables : public AchievementBase {
    DECLARE_TYPE(AchievementUnlockables, AchievementBase);

public:
    void Initialize() override;
    void Unlock() override;

private:
    void OnUnlocked();

    std::vector<Ref<Unlockable>> m_unlockables;
};

}  // namespace orvex
