#pragma once

#include <string_view>
#include <vector>

#include "game/levels/level_setlist.h"

namespace orvex {

/// A way to play, and the levels that it offers.
class GameMode : public Unlockable {
    DECLARE_TYPE(GameMode, Unlockable);

public:
    /// Empty when it has no such level.
    virtual Ref<Level> GetLevelById(std::string_view levelId) const = 0;
    virtual Ref<Level> GetDefaultLevel() const = 0;
    virtual bool HasCompletedAllLevels() const = 0;
    virtual int GetNumCompletedLevels() const = 0;

    Ref<LevelRewardConfig> m_rewardConfig;  ///< Optional.
    bool m_isSingleLevel = false;           ///< Level select ignores selections made in such a mode.
};

class GameModeSingleLevel : public GameMode {
    DECLARE_TYPE(GameModeSingleLevel, GameMode);

public:
    /// Unlocks its level too.
    bool Unlock() override;
    Ref<Level> GetLevelById(std::string_view levelId) const override {
        return m_level->m_id == levelId ? m_level : nullptr;
    }
    Ref<Level> GetDefaultLevel() const override { return m_level; }
    bool HasCompletedAllLevels() const override { return m_level->IsComplete(); }
    int GetNumCompletedLevels() const override { return m_level->IsComplete() ? 1 : 0; }

    Ref<Level> m_level;
};

/// A mode of setlists that are played in order.
class GameModeSetlists : public GameMode {
    DECLARE_TYPE(GameModeSetlists, GameMode);

public:
    Ref<Level> GetLevelById(std::string_view levelId) const override;
    Ref<Level> GetDefaultLevel() const override { return m_setlists.at(0)->m_levels.at(0); }
    bool HasCompletedAllLevels() const override { return GetNumCompletedLevels() >= GetTotalLevels(); }
    int GetNumCompletedLevels() const override;
    int GetTotalLevels() const;

    Ref<LevelSetlist> GetSetlistByLevel(const Ref<Level>& level) const;
    /// -1 for a setlist that it does not hold.
    int GetSetlistNumber(const Ref<LevelSetlist>& setlist) const;
    /// Empty after the last level, and for a level that it does not hold.
    Ref<Level> GetNextLevel(const Ref<Level>& levelReference) const;

    bool HasAttemptedAllLevels() const;
    bool HasPassedAllLevels() const;
    int GetHighestGradeAchievedIndex() const;
    /// `kNoGradeIndex` as soon as one setlist has no record at all.
    int GetLowestGradeAchievedIndex() const;

    /// Announces its progress.
    void OnLevelCompleted(const Ref<GameRules>& gameRules) const;

    std::vector<Ref<LevelSetlist>> m_setlists;
};

}  // namespace orvex
