/*
 * Unlocks a setlist together with its levels once its condition is met, and sums up the progress
 * of those levels. OnBegin tests the condition against the saved progress and, if the setlist is
 * still locked, has it tested again at each game over. The counts and grades come from the levels'
 * records, and other setlists and modes build their own conditions and totals on them.
 */
#include "game/levels/level_setlist.h"

#include <algorithm>

#include "core/events/flow_events.h"
#include "core/saves/player_data_manager.h"
#include "game/levels/game_mode.h"
#include "game/levels/progress_event.h"

namespace orvex {

DESCRIBE_TYPE(LevelSetlist::UnlockCondition) {
    FIELD(m_gameMode);
    FIELD(m_setlist);
    FIELD(m_levelsComplete);
}

DESCRIBE_TYPE(LevelSetlist) {
    FIELD(m_displayName);
    FIELD(m_levels).Required();
    FIELD(m_unlockCondition);
}

bool LevelSetlist::UnlockCondition::IsMet() const {
    // A mode takes precedence, and the setlist is then ignored. With either one present, a
    // required count of 0 is met at once.
    if (m_gameMode) return m_gameMode->GetNumCompletedLevels() >= m_levelsComplete;
    return m_setlist && m_setlist->GetNumCompletedLevels() >= m_levelsComplete;
}

void LevelSetlist::OnBegin() {
    // The save object must hear of a game over before this does, and listens from its first use.
    PlayerDataManager::Instance().Get<GameLevelsPlayerDataObject>();
    UnlockIfConditionMet();
    // It stays registered: leaving the bus during an event would make the next listener miss that event.
    if (!IsUnlocked()) GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &LevelSetlist::UnlockIfConditionMet);
}

void LevelSetlist::UnlockIfConditionMet() {
    // The callback stays registered, so later game overs still arrive here; the flag makes them
    // return without counting or unlocking again.
    if (m_hasMetCondition || !m_unlockCondition.IsMet()) return;
    m_hasMetCondition = true;
    Unlock();
}

bool LevelSetlist::Unlock() {
    bool isNew = Unlockable::Unlock();
    // `|=` doesn't short-circuit, so every level is unlocked even after one has proved new.
    for (const Ref<Level>& level : m_levels) isNew |= level->Unlock();
    return isNew;
}

int LevelSetlist::GetNumCompletedLevels() const {
    return static_cast<int>(std::ranges::count_if(m_levels, &Level::IsComplete));
}

int LevelSetlist::GetLevelNumber(const Ref<Level>& level) const {
    const auto found = std::ranges::find(m_levels, level);
    return found == m_levels.end() ? -1 : static_cast<int>(found - m_levels.begin());
}

bool LevelSetlist::HasAttemptedAllLevels() const { return std::ranges::all_of(m_levels, &Level::IsAttempted); }

bool LevelSetlist::HasPassedAllLevels() const { return std::ranges::all_of(m_levels, &Level::IsComplete); }

int LevelSetlist::GetHighestGradeAchievedIndex() const {
    int best = kNoGradeIndex;
    for (const Ref<Level>& level : m_levels) best = std::min(best, level->GetGradeAchieved());
    return best;
}

int LevelSetlist::GetLowestGradeAchievedIndex() const {
    // -1 means that no record was found. Levels at 1 and 3 plus one without a record give 3, while
    // a recorded fail gives `kNoGradeIndex`, just as no record at all does.
    int worst = -1;
    for (const Ref<Level>& level : m_levels)
        if (level->Record()) worst = std::max(worst, level->GetGradeAchieved());
    return worst < 0 ? kNoGradeIndex : worst;
}

void LevelSetlist::OnLevelCompleted(const Ref<GameRules>& gameRules) {
    GameEventSetlistUpdated event;
    event.Setlist = this;
    TriggerProgress(event, *this, gameRules);
}

}  // namespace orvex
