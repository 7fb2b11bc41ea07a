#pragma once

#include <vector>

#include "progression/achievements/achievement_base.h"

namespace orvex {

class GameEventGameOver;
class GameEventSetlistUpdated;
class Level;
class LevelSetlist;

/// What the achievements for results ask of each level.
class AchievementResults : public AchievementBase {
    DECLARE_TYPE(AchievementResults, AchievementBase);

protected:
    AchievementResults() = default;

    bool m_requireAllPassed = false;
    bool m_requireAllAttempted = false;
    bool m_requireMinimumGrade = false;
    int m_minimumGradeIndex = 0;  ///< 0 is the best grade.
};

/// Earned by results in a list of levels. Only one requirement applies: the grade, else passing, else attempting.
class AchievementLevels : public AchievementResults {
    DECLARE_TYPE(AchievementLevels, AchievementResults);

public:
    void Initialize() override;

private:
    void GameOver(const GameEventGameOver& event);
    bool Counts(const Level& level, const GameEventGameOver& event) const;

    std::vector<Ref<Level>> m_levels;
};

/// Earned by results in a list of setlists, which must meet every requirement that is set.
class AchievementSetlists : public AchievementResults {
    DECLARE_TYPE(AchievementSetlists, AchievementResults);

public:
    void Initialize() override;
    void Unlock() override;

    std::vector<Ref<LevelSetlist>> m_setlists;

private:
    void SetlistUpdated(const GameEventSetlistUpdated& event);
    void UnlockIfConditionsMet();
    int LowestGradeIndex() const;

    bool m_isListening = false;
};

}  // namespace orvex
