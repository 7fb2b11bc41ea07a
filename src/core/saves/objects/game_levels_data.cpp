/*
 * Collects the player's results per level by listening to game events. The constructor subscribes
 * and the destructor unsubscribes, and in between each finished or selected level updates the
 * record that the getters read.
 */
#include "core/saves/objects/game_levels_data.h"

#include "core/events/flow_events.h"
#include "core/saves/save_class.h"
#include "core/saves/save_codec.h"
#include "core/types/reference_id.h"

namespace orvex {
namespace {

// The level must be one that provides IReferenceId, as its id is the key of the map.
std::string IdOf(const Ref<Level>& level) { return level.As<IReferenceId>()->GetReferenceId(); }

}  // namespace

SAVE_CLASS(GameLevelsPlayerDataObject);

SaveFields GameLevelsPlayerDataObject::Fields() { return {SAVED(m_levelData), SAVED(LastSelectedLevel)}; }

SaveFields GameLevelsPlayerDataObject::LevelData::Fields() {
    return {SAVED(m_attempts),
            SAVED(m_highScore),
            SAVED(m_grade),
            SAVED(m_gradeIndex),
            SAVED(m_isComplete),
            SAVED(m_bestTime),
            SAVED(m_wasLastAttemptPersonalBest)};
}

GameLevelsPlayerDataObject::GameLevelsPlayerDataObject() {
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &GameLevelsPlayerDataObject::OnGameOver);
    GameEvent::AddEventTypeCallback<GameEventLevelSelected>(this, &GameLevelsPlayerDataObject::OnLevelSelected);
}

GameLevelsPlayerDataObject::~GameLevelsPlayerDataObject() {
    // The subscriptions refer to this object, so they have to end with it. That includes an object
    // the save store created and then dropped because its file could not be read.
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &GameLevelsPlayerDataObject::OnGameOver);
    GameEvent::RemoveEventTypeCallback<GameEventLevelSelected>(this, &GameLevelsPlayerDataObject::OnLevelSelected);
}

auto GameLevelsPlayerDataObject::GetLevelData(const std::string& levelId) const -> const LevelData* {
    return FindRecord(m_levelData, levelId);
}

bool GameLevelsPlayerDataObject::IsLevelComplete(const IReferenceId& level) const {
    const LevelData* data = GetLevelData(level.GetReferenceId());
    return data && data->m_isComplete;
}

void GameLevelsPlayerDataObject::OnGameOver(const GameEventGameOver& event) {
    LevelData& data = m_levelData[IdOf(event.Level)];
    // Comes before the test for an aborted game, so giving up still counts as an attempt but
    // alters no other result.
    Change(data.m_attempts, data.m_attempts + 1);
    if (event.m_abortedGame) return;

    data.m_isComplete = data.m_isComplete || event.m_win;
    // The time counts for lost games too. From 0, a game of 90 seconds stores 90, then 75 stores
    // 75, and 80 leaves 75.
    data.m_bestTime = BestTime(data.m_bestTime, event.m_time);
    // Must be compared before the high score is replaced. A first score of 0 beats the initial -1
    // and so is a personal best; equalling the high score is not, and keeps the old grade.
    data.m_wasLastAttemptPersonalBest = event.m_score > data.m_highScore;
    if (!data.m_wasLastAttemptPersonalBest) return;

    data.m_highScore = event.m_score;
    data.m_grade = event.m_grade;
    data.m_gradeIndex = event.m_gradeIndex;
}

void GameLevelsPlayerDataObject::OnLevelSelected(const GameEventLevelSelected& event) {
    // Uses Change, unlike a direct write to this public field.
    Change(LastSelectedLevel, IdOf(event.SelectedLevel));
}

}  // namespace orvex
