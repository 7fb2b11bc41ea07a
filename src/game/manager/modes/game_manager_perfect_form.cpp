/*
 * Swaps the score achievement of the classic rules for a mission and adds the game's dodged bombs
 * to a statistic; the handling of lives stays with the base.
 */
#include "game/manager/modes/game_manager_perfect_form.h"

#include "progression/missions/mission.h"
#include "progression/stats/stat.h"
#include "progression/stats/stats_manager.h"

namespace orvex {

DESCRIBE_TYPE(GameManagerPerfectForm) {
    FIELD(m_missionScoreWithoutMistakes).Required();
    FIELD(m_bombsDodgedStatConfig).Required();
}

void GameManagerPerfectForm::OnEnable() {
    m_bombsDodgeStat = StatsManager::Instance()->GetStat(m_bombsDodgedStatConfig);
    GameManagerClassic::OnEnable();
}

void GameManagerPerfectForm::GameOver(GameOverReason reason) {
    if (m_bombsDodgeStat) m_bombsDodgeStat->AddToStatValue(static_cast<float>(m_bombsDodged));
    GameManagerClassic::GameOver(reason);
}

bool GameManagerPerfectForm::ValidateAchievements() {
    // Reaching the mission's value is enough here: for a value of 100, a score of 100 completes
    // it.
    if (HasLostALife() || m_missionScoreWithoutMistakes->GetCompletionMaxValue() > static_cast<float>(m_currentScore))
        return false;
    m_missionScoreWithoutMistakes->Complete();
    return true;
}

}  // namespace orvex
