#pragma once

#include <vector>

#include "game/levels/level.h"

namespace orvex {

class GameModeSetlists;

/// An ordered list of levels, which unlocks once enough levels elsewhere are complete.
class LevelSetlist : public Unlockable {
    DECLARE_TYPE(LevelSetlist, Unlockable);

public:
    /// Levels are counted in the mode, or without one in the setlist. With neither it is never met.
    struct UnlockCondition {
        DECLARE_RECORD(UnlockCondition);
        bool IsMet() const;

        Ref<GameModeSetlists> m_gameMode;
        Ref<LevelSetlist> m_setlist;
        int m_levelsComplete = 0;
    };

    /// Unlocks its levels too.
    bool Unlock() override;

    int GetNumCompletedLevels() const;
    /// -1 for a level that it does not hold.
    int GetLevelNumber(const Ref<Level>& level) const;
    bool HasAttemptedAllLevels() const;
    bool HasPassedAllLevels() const;
    /// The best and the worst grade among the levels that have a record; `kNoGradeIndex` when none has.
    int GetHighestGradeAchievedIndex() const;
    int GetLowestGradeAchievedIndex() const;

    /// Announces its progress.
    void OnLevelCompleted(const Ref<GameRules>& gameRules);

    LocalisedString m_displayName;
    std::vector<Ref<Level>> m_levels;
    UnlockCondition m_unlockCondition;

private:
    void OnBegin() override;
    void UnlockIfConditionMet();

    bool m_hasMetCondition = false;
};

}  // namespace orvex
