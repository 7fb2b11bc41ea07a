/*
 * Holds the data of game, level-state and world-interaction events as flat records with no base
 * class. ReflectedEvent::Of therefore finds their type through TypeOf<T>() and reads the fields
 * straight from the struct's address.
 */
#pragma once

#include "analytics/events/event_text.h"

// Games and world interactions. The start and the end of a level are in level_events.h.

namespace orvex::Analytics::Events {

struct StartGame {
    DECLARE_RECORD(StartGame);

    EventText context;
    EventText gameModeID;
    EventText levelID;
};

struct LevelPause {
    DECLARE_RECORD(LevelPause);

    EventText gameModeID;
    EventText levelID;
};

struct LevelResume {
    DECLARE_RECORD(LevelResume);

    EventText gameModeID;
    EventText levelID;
};

struct LevelUnlocked {
    DECLARE_RECORD(LevelUnlocked);

    EventText levelID;
};

struct AllLevelsCompleted {
    DECLARE_RECORD(AllLevelsCompleted);

    EventText gameModeID;
};

struct RhythmStreakBroken {
    DECLARE_RECORD(RhythmStreakBroken);

    EventText levelID;
    float currentBeat = 0;  ///< The track's time; -1 without a track.
    EventText reason;
    // A streak of 12 that breaks is to be reported as 12, so the count must be taken before it is
    // reset.
    int currentStreakCount = 0;  ///< Before it broke.
};

struct WorldInteractionFound {
    DECLARE_RECORD(WorldInteractionFound);

    EventText interactionID;
};

struct WorldInteractionStarted {
    DECLARE_RECORD(WorldInteractionStarted);

    EventText interactionID;
    int attemptAmount = 0;
    int bestScore = 0;
    float bestTime = 0;
};

// Repeats the id, attempts and bests of WorldInteractionStarted, so it can be read without the
// record that opened the interaction.
struct WorldInteractionEnded {
    DECLARE_RECORD(WorldInteractionEnded);

    EventText interactionID;
    EventText completionState;
    int attemptAmount = 0;
    int score = 0;
    float time = 0;
    int bestScore = 0;
    float bestTime = 0;
};

}  // namespace orvex::Analytics::Events
