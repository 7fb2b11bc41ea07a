/*
 * Answers questions about a whole mode by walking its setlists in order and combining what each
 * reports: counts are summed, grades compared, and searches stop at the first match. The modes
 * store no progress of their own, so each answer reflects the levels' current records. When a
 * level is completed, OnLevelCompleted passes the mode to TriggerProgress, which calls these same
 * queries to fill the event.
 */
#include "game/levels/game_mode.h"

#include <algorithm>

#include "core/events/flow_events.h"
#include "game/levels/progress_event.h"

namespace orvex {

DESCRIBE_TYPE(GameMode) {
    FIELD(m_rewardConfig);
    FIELD(m_isSingleLevel);
}

DESCRIBE_TYPE(GameModeSingleLevel) { FIELD(m_level).Required(); }

DESCRIBE_TYPE(GameModeSetlists) { FIELD(m_setlists).Required(); }

bool GameModeSingleLevel::Unlock() {
    const bool isModeNew = Unlockable::Unlock();
    // The level's call stands on the left of the `||`, so it runs even when the mode itself is
    // new.
    return m_level->Unlock() || isModeNew;
}

Ref<Level> GameModeSetlists::GetLevelById(std::string_view levelId) const {
    for (const Ref<LevelSetlist>& setlist : m_setlists)
        for (const Ref<Level>& level : setlist->m_levels)
            if (level->m_id == levelId) return level;
    return nullptr;
}

int GameModeSetlists::GetNumCompletedLevels() const {
    int count = 0;
    for (const Ref<LevelSetlist>& setlist : m_setlists) count += setlist->GetNumCompletedLevels();
    return count;
}

int GameModeSetlists::GetTotalLevels() const {
    std::size_t count = 0;
    for (const Ref<LevelSetlist>& setlist : m_setlists) count += setlist->m_levels.size();
    return static_cast<int>(count);
}

Ref<LevelSetlist> GameModeSetlists::GetSetlistByLevel(const Ref<Level>& level) const {
    for (const Ref<LevelSetlist>& setlist : m_setlists)
        if (setlist->GetLevelNumber(level) >= 0) return setlist;
    return nullptr;
}

int GameModeSetlists::GetSetlistNumber(const Ref<LevelSetlist>& setlist) const {
    const auto found = std::ranges::find(m_setlists, setlist);
    return found == m_setlists.end() ? -1 : static_cast<int>(found - m_setlists.begin());
}

Ref<Level> GameModeSetlists::GetNextLevel(const Ref<Level>& levelReference) const {
    bool isNext = false;
    for (const Ref<LevelSetlist>& setlist : m_setlists) {
        for (const Ref<Level>& level : setlist->m_levels) {
            if (isNext) return level;
            // The flag outlives the inner loop, so the last level of one setlist leads to the
            // first of the next, passing over empty setlists.
            isNext = level == levelReference;
        }
    }
    return nullptr;
}

bool GameModeSetlists::HasAttemptedAllLevels() const {
    // Also true for a mode without setlists.
    return std::ranges::all_of(m_setlists, &LevelSetlist::HasAttemptedAllLevels);
}

bool GameModeSetlists::HasPassedAllLevels() const {
    return std::ranges::all_of(m_setlists, &LevelSetlist::HasPassedAllLevels);
}

int GameModeSetlists::GetHighestGradeAchievedIndex() const {
    int best = kNoGradeIndex;
    // The smaller index is the better grade, and `kNoGradeIndex`, being the largest int, never
    // displaces a real one.
    for (const Ref<LevelSetlist>& setlist : m_setlists) best = std::min(best, setlist->GetHighestGradeAchievedIndex());
    return best;
}

int GameModeSetlists::GetLowestGradeAchievedIndex() const {
    // Starts from the best index, 0, so that any setlist can raise it: setlists at 0 and 2 give 2.
    // Without setlists there is no grade to report.
    int worst = m_setlists.empty() ? kNoGradeIndex : 0;
    for (const Ref<LevelSetlist>& setlist : m_setlists) worst = std::max(worst, setlist->GetLowestGradeAchievedIndex());
    return worst;
}

void GameModeSetlists::OnLevelCompleted(const Ref<GameRules>& gameRules) const {
    GameEventGameModeUpdated event;
    TriggerProgress(event, *this, gameRules);
}

}  // namespace orvex
