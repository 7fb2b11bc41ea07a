/*
 * Reports a level's unlocking to analytics and reads the player's progress in it. The level keeps
 * no progress itself: Record looks it up by m_id on each call, and the queries below treat a
 * missing record as not complete, not attempted and without a grade.
 */
#include "game/levels/level.h"

#include "analytics/analytics_service.h"
#include "analytics/events/game_events.h"
#include "analytics/events/progression_events.h"
#include "core/saves/player_data_manager.h"

namespace orvex {

DESCRIBE_TYPE(Level) {
    FIELD(m_displayName);
    FIELD(m_wavelistTemplate).Required();
    FIELD(m_gameRules);
    FIELD(m_aPlusScore);
    FIELD(m_gradingConfig).Required();
    FIELD(m_grabbableAssignmentConfig);
    FIELD(m_rewardConfig);
    FIELD(m_overrideDefaultItems);
    FIELD(m_defaultLeftHandItem);
    FIELD(m_defaultRightHandItem);
    FIELD(m_endGameBonuses);
}

bool Level::Unlock() {
    // Returning here keeps an unlock that brings nothing new from emitting the event again.
    if (!Unlockable::Unlock()) return false;
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::LevelUnlocked{.levelID = m_id});
    return true;
}

const GameLevelsPlayerDataObject::LevelData* Level::Record() const {
    return PlayerDataManager::Instance().Get<GameLevelsPlayerDataObject>().GetLevelData(m_id);
}

bool Level::IsComplete() const { return Record() && Record()->m_isComplete; }

bool Level::IsAttempted() const { return Record() && Record()->m_attempts > 0; }

int Level::GetGradeAchieved() const { return Record() ? Record()->m_gradeIndex : kNoGradeIndex; }

}  // namespace orvex
