/*
 * Asks the current game to start and, when it refuses, raises an event after an optional delay.
 */
#include "game/manager/game_starter.h"

#include "analytics/analytics_service.h"
#include "analytics/events/game_events.h"
#include "game/manager/game_manager.h"
#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(GameStarter) {
    FIELD(m_onFailStartGameDelay);
    FIELD(m_onFailStartCheckPlayerIsAround);
    FIELD(m_playerAroundDistance);
    FIELD(m_onFailStartGame);
    OPERATION(StartGame);
}

void GameStarter::StartGame(const std::string& context) {
    const Ref<GameManager> game = GameManager::CurrentGame;
    if (!game) return;
    // Sent before PlayGame, so refused attempts are counted as well.
    Analytics::AnalyticsService::EmitEvent(
        Analytics::Events::StartGame{.context = context,
                                     .gameModeID = game->CurrentGameMode()->m_id,
                                     .levelID = game->CurrentlySelectedLevel()->m_id});
    if (!game->PlayGame()) StartRoutine(ReportFailure());
}

Routine GameStarter::ReportFailure() {
    if (m_onFailStartGameDelay > 0) co_await Seconds(m_onFailStartGameDelay);
    // Measured after the wait, so a player who has walked off in the meantime counts as away. With
    // the check on and a distance of 5, a head at 4 raises the event and one at 6 does not;
    // without a player it stays silent.
    const bool isPlayerAround =
        Player::Instance && Distance(Owner().Position(), Player::Instance->HeadPosition()) <= m_playerAroundDistance;
    if (isPlayerAround || !m_onFailStartCheckPlayerIsAround) m_onFailStartGame.Raise();
}

}  // namespace orvex
