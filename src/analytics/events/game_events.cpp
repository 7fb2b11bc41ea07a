/*
 * Describes the game and world-interaction records to reflection. ReflectedEvent::Of goes through
 * these lists and copies each value into a parameter under the field's name, so a member added to
 * a struct but not listed here is left out of the event.
 */
#include "analytics/events/game_events.h"

namespace orvex::Analytics::Events {

DESCRIBE_TYPE(StartGame) {
    FIELD(context);
    FIELD(gameModeID);
    FIELD(levelID);
}

DESCRIBE_TYPE(LevelPause) {
    FIELD(gameModeID);
    FIELD(levelID);
}

DESCRIBE_TYPE(LevelResume) {
    FIELD(gameModeID);
    FIELD(levelID);
}

DESCRIBE_TYPE(LevelUnlocked) { FIELD(levelID); }

DESCRIBE_TYPE(AllLevelsCompleted) { FIELD(gameModeID); }

DESCRIBE_TYPE(RhythmStreakBroken) {
    FIELD(levelID);
    FIELD(currentBeat);
    FIELD(reason);
    FIELD(currentStreakCount);
}

DESCRIBE_TYPE(WorldInteractionFound) { FIELD(interactionID); }

DESCRIBE_TYPE(WorldInteractionStarted) {
    FIELD(interactionID);
    FIELD(attemptAmount);
    FIELD(bestScore);
    FIELD(bestTime);
}

DESCRIBE_TYPE(WorldInteractionEnded) {
    FIELD(interactionID);
    FIELD(completionState);
    FIELD(attemptAmount);
    FIELD(score);
    FIELD(time);
    FIELD(bestScore);
    FIELD(bestTime);
}

}  // namespace orvex::Analytics::Events
