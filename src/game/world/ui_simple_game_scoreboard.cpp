/*
 * Runs one game at a time from StartTimer to GameOver, through which every ending passes. Each
 * frame moves both the elapsed and the remaining time, and m_isTimed decides which is shown and
 * whether reaching zero ends the game. The best result is read from the saved record at creation
 * and afterwards kept in memory, where only a completed game can change it.
 */
#include "game/world/ui_simple_game_scoreboard.h"

#include "core/utility/time_utils.h"
#include "engine/text/text_graphic.h"
#include "game/levels/game_rules.h"

namespace orvex {

using WorldInteraction::State;

DESCRIBE_TYPE(UISimpleGameScoreboard) {
    FIELD(m_ID);
    FIELD(m_gameRules);
    FIELD(m_timerText).Required();
    FIELD(m_currentScore).Required();
    FIELD(m_previousBestTime).Required();
    FIELD(m_isTimed);
    FIELD(m_timeIsScore);
    FIELD(m_time);
    FIELD(m_onTimerStart);
    FIELD(m_onTimedGameEnd);
    OPERATION(AddScore);
    OPERATION(StartTimer);
    OPERATION(StopTimer);
    OPERATION(AbortGame);
    OPERATION(FoundInteraction);
    OPERATION(GameOver);
    OPERATION(UpdateGameTimer);
}

void UISimpleGameScoreboard::OnCreate() {
    if (m_ID.empty()) m_ID = Owner().Name();
    UpdateGameTimer(static_cast<int>(m_time));
    const auto* record = WorldInteraction::Record(m_ID);
    if (!record) return;
    m_lastGameScore = record->m_highScore;
    m_lastGameTimerSeconds = static_cast<int>(record->m_bestTime);
    m_previousBestTime->SetText(m_timeIsScore ? Utils::GetTimerString(m_lastGameTimerSeconds)
                                              : std::to_string(m_lastGameScore));
}

void UISimpleGameScoreboard::UpdateGameTimer(int seconds) { m_timerText->SetText(Utils::GetTimerString(seconds)); }

void UISimpleGameScoreboard::StartTimer() {
    m_onTimerStart.Raise();
    m_score = 0;
    m_timeElapsed = 0;
    m_timeRemaining = m_time;
    m_hasTimerStarted = true;
    // Unscaled, as Complete subtracts it from the same clock.
    m_interactionStartTime = Time::UnscaledNow();
    UpdateGameTimer(m_isTimed ? static_cast<int>(m_time) : 0);
    WorldInteraction::ReportStarted(m_ID);
}

void UISimpleGameScoreboard::AddScore() {
    if (!IsActiveAndEnabled()) return;
    // Comes before StartTimer, which sets the score to 0: the first hit shows 0 and the second 1.
    ++m_score;
    if (!m_hasTimerStarted) StartTimer();
    m_currentScore->SetText(std::to_string(m_score));
}

void UISimpleGameScoreboard::OnFrame() {
    if (!m_hasTimerStarted) return;
    m_timeElapsed += Time::Delta();
    // The clamp makes the test for exactly 0 below dependable.
    m_timeRemaining = std::max(m_timeRemaining - Time::Delta(), 0.0F);
    if (m_isTimed && m_timeRemaining == 0) StopTimer(true);
    // After a finished countdown this shows the full time again, since FinishCountdown has reset
    // it.
    UpdateGameTimer(static_cast<int>(m_isTimed ? m_timeRemaining : m_timeElapsed));
}

void UISimpleGameScoreboard::StopTimer(bool gameEnd) { GameOver(gameEnd, gameEnd ? State::Completed : State::Failed); }

void UISimpleGameScoreboard::AbortGame() {
    if (m_hasTimerStarted) GameOver(false, State::Aborted);
}

void UISimpleGameScoreboard::GameOver(bool gameCompleted, State completionState) {
    // Cleared before the event goes out, so a listener that calls AbortGame does not end the game
    // twice.
    m_hasTimerStarted = false;
    const auto result = WorldInteraction::Complete(m_ID, m_gameRules, completionState, m_score,
                                                   std::exchange(m_interactionStartTime, 0));
    if (gameCompleted) {
        m_isTimed ? FinishCountdown() : FinishStopwatch();
    } else if (m_isTimed) {
        m_currentScore->SetText("0");
        UpdateGameTimer(static_cast<int>(m_time));
    }
    WorldInteraction::ReportEnded(result);
}

void UISimpleGameScoreboard::FinishCountdown() {
    // A best of 0 means none yet, so the first result is taken; after a 7 it takes an 8.
    if (m_lastGameScore == 0 || m_score > m_lastGameScore) {
        m_lastGameScore = m_score;
        m_previousBestTime->SetText(std::to_string(m_score));
    }
    m_timeRemaining = m_time;
    m_onTimedGameEnd.Raise();
}

void UISimpleGameScoreboard::FinishStopwatch() {
    // Whole seconds count: against a best of 41, a run of 41.9 is no better and one of 40.9 is.
    const int seconds = static_cast<int>(m_timeElapsed);
    if (m_lastGameTimerSeconds != 0 && seconds >= m_lastGameTimerSeconds) return;
    m_lastGameTimerSeconds = seconds;
    m_previousBestTime->SetText(Utils::GetTimerString(seconds));
}

}  // namespace orvex
