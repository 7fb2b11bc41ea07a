#pragma once

#include "game/manager/game_manager.h"

namespace orvex {

class SimpleSpawner;

/// The base of the arena modes. A start fruit waits in the arena between games, and when time runs out the fruit that
/// are in the air may still be cut.
class GameManagerVR1 : public GameManager {
    DECLARE_TYPE(GameManagerVR1, GameManager);

public:
    void QuitGame() override;

protected:
    /// Seconds that a time peach adds and a bomb takes, in the modes that have them.
    static constexpr float kTimePeachSeconds = 2;
    static constexpr float kBombSeconds = 1;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateGameTimeRemaining() override;
    Routine InitiateEndSequence(GameEventGameOver event, bool wasLevelComplete, BonusCalculationInfo bonuses) override;
    void GameOverSequenceDone(bool completed) override;
    void OnEndSequenceCutShort() override { SetBoardShown(true); }
    virtual Routine RespawnFruit();

    /// Runs the timer down, and tells whether it has run out.
    bool RunTimer(float seconds);
    void StartWaitingToFinish();
    /// Ends the game once the air is clear, and keeps the waves stopped until then.
    void FinishWhenAirIsClear();

    bool m_waitingToFinish = false;

private:
    /// The results take the board's place.
    void SetBoardShown(bool shown);

    Ref<SimpleSpawner> m_startFruitSpawner;   ///< Optional.
    float m_endGameDelaySpawnStartFruit = 1;  ///< Seconds.
    float m_maxWaitForFinishTime = -1;        ///< Seconds; 0 or less for no limit.
    float m_currentWaitForFinishTime = 0;
};

}  // namespace orvex
