#pragma once

#include "analytics/events/event_text.h"
#include "core/saves/objects/game_levels_data.h"

// The start and the end of a level. Times are seconds of game time.

namespace orvex::Analytics::Events {

class LevelEvent : public Described {
    DECLARE_TYPE(LevelEvent, Described);

public:
    /// `data` is the level's saved record, if it has one. What the hands hold is read from the local player.
    LevelEvent(EventText gameMode, EventText level, int setlistNumber, int levelNumber,
               const GameLevelsPlayerDataObject::LevelData* data);

    EventText gameModeID;
    EventText levelID;
    int setlistNum = 0;
    int levelNum = 0;
    int attemptAmount = 0;
    EventText bestGrade = kNotAvailable;
    int bestScore = 0;
    float bestTime = 0;
    EventText leftHandID;
    EventText rightHandID;
};

class LevelStart : public LevelEvent {
    DECLARE_TYPE(LevelStart, LevelEvent);

public:
    using LevelEvent::LevelEvent;

    bool holdingBow = false;
};

class LevelEnd : public LevelEvent {
    DECLARE_TYPE(LevelEnd, LevelEvent);

public:
    using LevelEvent::LevelEvent;

    int endScore = 0;
    EventText endGrade;
    float endTime = 0;
    float endTimeBonus = 0;
    float endAccuracyBonus = 0;
    int bombsHit = 0;
    int fruitSliced = 0;
    int fruitSkewered = 0;
    int maxFruitToSlice = 0;
    bool newPersonalBest = false;
    int streakCount = 0;        ///< -1 in a level without streaks.
    int highestStreakTier = 0;  ///< -1 in a level without streaks.
    EventText gameOverReason;
};

class LevelEndClassic : public LevelEnd {
    DECLARE_TYPE(LevelEndClassic, LevelEnd);

public:
    using LevelEnd::LevelEnd;

    int livesLost = 0;
    int livesLeft = 0;
};

class LevelEndArcade : public LevelEnd {
    DECLARE_TYPE(LevelEndArcade, LevelEnd);

public:
    using LevelEnd::LevelEnd;

    int bananaFrenzySpawned = 0;
    int bananaFrenzySliced = 0;
    int bananaFreezeSpawned = 0;
    int bananaFreezeSliced = 0;
    int bananaDoubleSpawned = 0;
    int bananaDoubleSliced = 0;
};

class LevelEndWaveMaster : public LevelEnd {
    DECLARE_TYPE(LevelEndWaveMaster, LevelEnd);

public:
    using LevelEnd::LevelEnd;

    int endTier = 0;
    int maxTier = 0;
    float arrowHitPercentage = 0;  ///< A fraction, despite its name.
};

class LevelQuit : public LevelEvent {
    DECLARE_TYPE(LevelQuit, LevelEvent);

public:
    using LevelEvent::LevelEvent;

    float quitTime = 0;
};

class LevelRestart : public LevelEvent {
    DECLARE_TYPE(LevelRestart, LevelEvent);

public:
    using LevelEvent::LevelEvent;

    float restartTime = 0;
};

class LevelReplay : public LevelEvent {
    DECLARE_TYPE(LevelReplay, LevelEvent);

public:
    using LevelEvent::LevelEvent;

    EventText gradeBeforeReplay;
};

}  // namespace orvex::Analytics::Events
