/*
 * Shows one level's high score, read from the save data on enable or on request and raised by
 * score events while enabled. Show keeps m_score in step with the text, so that a later event is
 * compared with what is on screen.
 */
#include "ui/screens/leaderboards/ui_leaderboards_score.h"

#include "core/events/flow_events.h"
#include "core/saves/objects/game_levels_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/text/text_graphic.h"
#include "ui/screens/screen_helpers.h"

namespace orvex {

DESCRIBE_TYPE(UILeaderboardsScore) {
    FIELD(m_textHolders);
    FIELD(m_texts);
    FIELD(m_onlyShowAboveZeroScore);
    FIELD(m_levelId);
    OPERATION(UpdateLeaderboard);
}

void UILeaderboardsScore::OnEnable() {
    GameEvent::AddEventTypeCallback<GameEventLeaderboardScoreSubmitted>(this, &Self::OnScoreSubmitted);
    // Score events are not heard while disabled, so the record is read again.
    if (!m_levelId.empty()) UpdateLeaderboard(m_levelId);
}

void UILeaderboardsScore::OnDisable() {
    GameEvent::RemoveEventTypeCallback<GameEventLeaderboardScoreSubmitted>(this, &Self::OnScoreSubmitted);
}

void UILeaderboardsScore::UpdateLeaderboard(const std::string& levelId) {
    m_levelId = levelId;
    const auto* record = PlayerDataManager::Instance().Get<GameLevelsPlayerDataObject>().GetLevelData(levelId);
    Show(record ? record->m_highScore : 0);
}

void UILeaderboardsScore::OnScoreSubmitted(const GameEventLeaderboardScoreSubmitted& event) {
    // With 500 shown, a score of 450 or another 500 changes nothing, and 510 replaces it.
    if (event.m_levelId == m_levelId && event.m_score > m_score) Show(event.m_score);
}

void UILeaderboardsScore::Show(int score) {
    m_score = score;
    Screens::SetTexts(m_texts, std::to_string(score));
    if (!m_onlyShowAboveZeroScore) return;
    for (const Ref<Object>& holder : m_textHolders) holder->SetActive(score > 0);
}

}  // namespace orvex
