/*
 * Puts a start fruit in place outside games, and lets the air clear once time is up.
 * UpdateGameTimeRemaining runs the timer down; at zero it stops the waves, then checks on each
 * call whether fruit or bombs are left, and ends the game when none are or when the wait limit is
 * reached. The end sequence hides the game display until it finishes or is cut short.
 */
#include "game/manager/modes/game_manager_vr1.h"

#include "core/events/flow_events.h"
#include "core/logging/logging.h"
#include "game/spawning/simple_spawner.h"
#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit_manager.h"
#include "ui/screens/game/ui_game_display.h"

namespace orvex {

DESCRIBE_TYPE(GameManagerVR1) {
    FIELD(m_startFruitSpawner);
    FIELD(m_endGameDelaySpawnStartFruit);
    FIELD(m_maxWaitForFinishTime);
}

void GameManagerVR1::OnEnable() {
    GameManager::OnEnable();
    m_currentWaitForFinishTime = 0;
    if (m_startFruitSpawner) m_startFruitSpawner->Spawn();
}

void GameManagerVR1::OnDisable() {
    GameManager::OnDisable();
    if (m_startFruitSpawner) m_startFruitSpawner->DestroySpawned();
}

void GameManagerVR1::QuitGame() {
    GameManager::QuitGame();
    StartRoutine(RespawnFruit());
}

Routine GameManagerVR1::RespawnFruit() {
    co_await Seconds(m_endGameDelaySpawnStartFruit);
    // Checked after the wait, as a new game may have started or the mode been disabled meanwhile.
    if (m_startFruitSpawner && IsEnabled() && !IsInGame()) m_startFruitSpawner->Spawn();
}

bool GameManagerVR1::RunTimer(float seconds) {
    if (m_gameTimeRemaining > 0) {
        m_gameTimeRemaining -= seconds;
        // Time gained during the wait for the air to clear calls that wait off; the next run-out
        // starts a fresh one.
        m_waitingToFinish = false;
    }
    // Makes the exact comparison with 0 work: 0.01 left minus 0.02 becomes 0, not -0.01.
    m_gameTimeRemaining = std::max(m_gameTimeRemaining, 0.0f);
    return m_gameTimeRemaining == 0;
}

void GameManagerVR1::StartWaitingToFinish() {
    m_currentWaveManager->StopSpawning();
    m_waitingToFinish = true;
    m_currentWaitForFinishTime = 0;
}

void GameManagerVR1::UpdateGameTimeRemaining() {
    if (!RunTimer(Time::Delta())) return;
    if (!m_waitingToFinish) StartWaitingToFinish();
    m_currentWaitForFinishTime += Time::Delta();
    // With a limit of 3, the game ends once 3 seconds have been waited, even with fruit in the
    // air.
    if (m_maxWaitForFinishTime <= 0 || m_currentWaitForFinishTime < m_maxWaitForFinishTime)
        return FinishWhenAirIsClear();

    LOG_INFO(fmt::format("[{}] Ending game because of max wait time ({}) exceeded\nfruit alive amount: {}",
                         Owner().Name(), m_maxWaitForFinishTime, FruitManager::Instance->FruitAlive()),
             this);
    m_currentWaitForFinishTime = 0;
    GameOver(GameOverReason::TimeOut);
}

void GameManagerVR1::FinishWhenAirIsClear() {
    if (!FruitManager::Instance->HasAnyActiveFruitOrBombs()) return GameOver(GameOverReason::TimeOut);
    if (m_currentWaveManager && m_currentWaveManager->CurrentState() == WaveManager::State::Running)
        m_currentWaveManager->StopSpawning();
}

Routine GameManagerVR1::InitiateEndSequence(GameEventGameOver event, bool wasLevelComplete,
                                            BonusCalculationInfo bonuses) {
    SetBoardShown(false);
    co_await GameManager::InitiateEndSequence(std::move(event), wasLevelComplete, std::move(bonuses));
}

void GameManagerVR1::GameOverSequenceDone(bool completed) {
    GameManager::GameOverSequenceDone(completed);
    if (!IsRestarting) StartRoutine(RespawnFruit());
    SetBoardShown(true);
}

void GameManagerVR1::SetBoardShown(bool shown) {
    // Without an end sequence UI nothing takes the display's place, so it is left as it is.
    if (m_endGameSequenceUI && m_uiGameDisplay) m_uiGameDisplay->Owner().SetActive(shown);
}

}  // namespace orvex
