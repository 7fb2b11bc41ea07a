#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/world/world_interaction.h"

namespace engine {
class TextGraphic;
}  // namespace engine

namespace orvex {

/// The clock and the score of a small game: points against a countdown, or a time on a stopwatch.
class UISimpleGameScoreboard : public Component {
    DECLARE_TYPE(UISimpleGameScoreboard, Component);

public:
    /// While no game runs, it starts one instead, and scores nothing.
    void AddScore();
    void StartTimer();
    /// Ends the game as completed, or else as failed.
    void StopTimer(bool gameEnd);
    void AbortGame();
    void FoundInteraction() { WorldInteraction::ReportFound(m_ID.empty() ? Owner().Name() : m_ID); }
    void GameOver(bool gameCompleted, WorldInteraction::State completionState);
    void UpdateGameTimer(int seconds);

private:
    void OnCreate() override;
    void OnFrame() override;
    void FinishCountdown();
    void FinishStopwatch();

    std::string m_ID;  ///< Names its saved record. When empty, the object's name does.
    Ref<GameRules> m_gameRules;
    Ref<TextGraphic> m_timerText;
    Ref<TextGraphic> m_currentScore;
    Ref<TextGraphic> m_previousBestTime;
    bool m_isTimed = false;      ///< A countdown, and not a stopwatch.
    bool m_timeIsScore = false;  ///< The saved best that it shows is the time.
    float m_time = 30;           ///< Seconds of the countdown.
    EventList<> m_onTimerStart;
    EventList<> m_onTimedGameEnd;

    int m_lastGameTimerSeconds = 0;  ///< The best so far, or 0, like the next.
    int m_lastGameScore = 0;
    bool m_hasTimerStarted = false;
    float m_timeElapsed = 0;
    float m_timeRemaining = 0;
    float m_interactionStartTime = 0;
    int m_score = 0;
};

}  // namespace orvex
