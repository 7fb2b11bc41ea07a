/*
 * Unlocks achievements from results in levels or setlists. Both kinds subscribe in Initialize
 * unless already unlocked, ignore events about anything outside their list, and then test the list
 * against the requirements in the shared base. Levels are tested against their records and the
 * event itself, setlists against their own totals alone.
 */
#include "progression/achievements/level_achievements.h"

#include <algorithm>
#include <optional>

#include "core/collections/list_operations.h"
#include "core/events/flow_events.h"
#include "core/saves/player_data_manager.h"
#include "game/levels/level_setlist.h"

namespace orvex {

DESCRIBE_TYPE(AchievementResults) {
    FIELD(m_requireAllPassed);
    FIELD(m_requireAllAttempted);
    FIELD(m_requireMinimumGrade);
    FIELD(m_minimumGradeIndex);
}

DESCRIBE_TYPE(AchievementLevels) { FIELD(m_levels); }

DESCRIBE_TYPE(AchievementSetlists) { FIELD(m_setlists); }

void AchievementLevels::Initialize() {
    if (IsUnlocked()) return;
    // The levels' records must hear of a game before we do, and they listen from their first use.
    PlayerDataManager::Instance().Get<GameLevelsPlayerDataObject>();
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &AchievementLevels::GameOver);
}

void AchievementLevels::GameOver(const GameEventGameOver& event) {
    if (IsUnlocked() || !Utils::Contains(m_levels, event.Level)) return;
    if (std::ranges::all_of(m_levels, [&](const Ref<Level>& level) { return Counts(*level, event); })) Unlock();
}

bool AchievementLevels::Counts(const Level& level, const GameEventGameOver& event) const {
    const bool justPlayed = event.Level == &level;
    if (m_requireMinimumGrade) {
        // Lower is better: with a minimum of 2, a game graded 1 counts at once, while one graded 3
        // counts only if the level's record is 2 or better.
        return (justPlayed && event.m_gradeIndex <= m_minimumGradeIndex) ||
               level.GetGradeAchieved() <= m_minimumGradeIndex;
    }
    if (m_requireAllPassed) return (justPlayed && event.m_win) || level.IsComplete();
    return (m_requireAllAttempted || justPlayed) && level.IsAttempted();
}

void AchievementSetlists::Initialize() {
    if (IsUnlocked()) return;
    m_isListening = true;
    GameEvent::AddEventTypeCallback<GameEventSetlistUpdated>(this, &AchievementSetlists::SetlistUpdated);
}

void AchievementSetlists::SetlistUpdated(const GameEventSetlistUpdated& event) {
    // The flag is needed because the callback outlives Unlock, and IsUnlocked stays false until
    // the platform has answered.
    if (m_isListening && !IsUnlocked() && Utils::Contains(m_setlists, event.Setlist)) UnlockIfConditionsMet();
}

void AchievementSetlists::UnlockIfConditionsMet() {
    // Each requirement that is set can only refuse. With none set, an update of any listed setlist
    // unlocks.
    if (m_requireAllPassed && !std::ranges::all_of(m_setlists, &LevelSetlist::HasPassedAllLevels)) return;
    if (m_requireAllAttempted && !std::ranges::all_of(m_setlists, &LevelSetlist::HasAttemptedAllLevels)) return;
    if (m_requireMinimumGrade && LowestGradeIndex() > m_minimumGradeIndex) return;
    Unlock();
}

int AchievementSetlists::LowestGradeIndex() const {
    std::optional<int> worst;
    for (const Ref<LevelSetlist>& setlist : m_setlists) {
        const int index = setlist->GetLowestGradeAchievedIndex();
        // The largest index is the worst grade, so indices 1, 3 and 2 give 3. The first one found
        // seeds the maximum, and setlists without a grade are passed over.
        if (index != kNoGradeIndex) worst = std::max(worst.value_or(index), index);
    }
    return worst.value_or(kNoGradeIndex);
}

void AchievementSetlists::Unlock() {
    AchievementBase::Unlock();
    // The callback stays: removing it during its event would make the next listener miss that event.
    m_isListening = false;
}

}  // namespace orvex
