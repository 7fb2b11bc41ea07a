#pragma once

#include <string>

#include "core/events/game_event.h"
#include "core/types/game_types.h"

namespace orvex {

class GameManager;
class GameMode;
class Level;
class LevelSetlist;
class WaveManager;

/// The player has chosen the level to play next.
class GameEventLevelSelected : public GameEvent {
    DECLARE_TYPE(GameEventLevelSelected, GameEvent);

public:
    Ref<Level> SelectedLevel;
    Ref<orvex::GameMode> GameMode;
};

/// A game manager has been enabled.
class GameEventGameModeActivated : public GameEvent {
    DECLARE_TYPE(GameEventGameModeActivated, GameEvent);
};

/// A game has been asked to start. The blink and the countdown follow.
class GameEventGameSequenceStarted : public GameEvent {
    DECLARE_TYPE(GameEventGameSequenceStarted, GameEvent);

public:
    Ref<orvex::GameManager> GameManager;
    Ref<orvex::Level> Level;
};

/// The countdown before a game has begun.
class GameEventGameCountdownStarted : public GameEvent {
    DECLARE_TYPE(GameEventGameCountdownStarted, GameEvent);

public:
    bool m_dueToRestart = false;
    Ref<orvex::GameManager> GameManager;
    Ref<orvex::Level> Level;
};

/// Play has begun.
class GameEventGameStart : public GameEvent {
    DECLARE_TYPE(GameEventGameStart, GameEvent);

public:
    Ref<orvex::GameManager> GameManager;
    Ref<orvex::Level> Level;
    Ref<orvex::WaveManager> WaveManager;
};

/// The game has been paused or resumed.
class GameEventGamePaused : public GameEvent {
    DECLARE_TYPE(GameEventGamePaused, GameEvent);

public:
    bool m_isPaused = false;
};

/// The countdown out of a pause has begun.
class GameEventResumeCountdownStarted : public GameEvent {
    DECLARE_TYPE(GameEventResumeCountdownStarted, GameEvent);
};

/// A game of any mode has ended.
class GameEventGameOver : public GameEvent {
    DECLARE_TYPE(GameEventGameOver, GameEvent);

public:
    int m_score = 0;          ///< With the end bonuses.
    int m_previousScore = 0;  ///< The level's best before this game.
    int m_fruitsSpawned = 0;
    int m_fruitSliced = 0;
    int m_fruitsSkewered = 0;
    int m_bombsSliced = 0;
    float m_time = 0;  ///< Seconds of play.
    std::string m_grade;
    int m_gradeIndex = 0;  ///< 0 is the best.
    bool m_win = false;
    bool m_abortedGame = false;  ///< Quit or restarted.
    bool m_newPersonalBest = false;
    GameOverReason m_gameOverReason{};
    float m_accuracyBonusPercent = 0;
    float m_timeBonusPercent = 0;
    bool m_slicedAllFruits = false;
    Ref<orvex::Level> Level;
};

/// Follows `GameEventGameOver` in an arcade game.
class GameEventGameOverArcade : public GameEvent {
    DECLARE_TYPE(GameEventGameOverArcade, GameEvent);

public:
    int m_pointsDuringFrenzy = 0;
    int m_pointsDuringDouble = 0;
    int m_pointsDuringFreeze = 0;
    float m_timeSpentInMaxBlitz = 0;
};

/// Follows `GameEventGameOver` in a classic game.
class GameEventGameOverClassic : public GameEvent {
    DECLARE_TYPE(GameEventGameOverClassic, GameEvent);

public:
    ClassicGameOverReason m_gameOverReason{};
    int m_fruitDropped = 0;
    int m_bombsDodged = 0;
    int m_fruitSlicedBeforeFirstDrop = 0;
    int m_scoreBeforeFirstFruitDropped = 0;
};

/// Precedes `GameEventGameOver` in a wave-master game.
class GameEventGameOverWaveMaster : public GameEvent {
    DECLARE_TYPE(GameEventGameOverWaveMaster, GameEvent);

public:
    int m_maxConsecutiveFruitSliced = 0;
    int m_maxScoreWithOneHand = 0;
};

/// Precedes `GameEventGameOver` in a zen game.
class GameEventGameOverZen : public GameEvent {
    DECLARE_TYPE(GameEventGameOverZen, GameEvent);

public:
    int m_fruitDropped = 0;
};

/// A leaderboard has taken a score.
class GameEventLeaderboardScoreSubmitted : public GameEvent {
    DECLARE_TYPE(GameEventLeaderboardScoreSubmitted, GameEvent);

public:
    std::string m_levelId;
    int m_score = 0;
};

/// A mode's progress, after one of its levels has ended.
class GameEventGameModeUpdated : public GameEvent {
    DECLARE_TYPE(GameEventGameModeUpdated, GameEvent);

public:
    bool m_isFullyPassed = false;
    bool m_isFullyAttempted = false;
    int m_highestGradeIndex = 0;
    int m_lowestGradeIndex = 0;
};

/// A setlist's progress, after one of its levels has ended.
class GameEventSetlistUpdated : public GameEvent {
    DECLARE_TYPE(GameEventSetlistUpdated, GameEvent);

public:
    bool m_isFullyPassed = false;
    bool m_isFullyAttempted = false;
    int m_highestGradeIndex = 0;
    int m_lowestGradeIndex = 0;
    Ref<LevelSetlist> Setlist;
};

}  // namespace orvex
