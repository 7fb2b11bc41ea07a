#include "analytics/events/level_events.h"

namespace orvex::Analytics::Events {

DESCRIBE_TYPE(LevelEvent) {
    FIELD(gameModeID);
    FIELD(levelID);
    FIELD(setlistNum);
    FIELD(levelNum);
    FIELD(attemptAmount);
    FIELD(bestGrade);
    FIELD(bestScore);
    FIELD(bestTime);
    FIELD(leftHandID);
    FIELD(rightHandID);
}

DESCRIBE_TYPE(LevelStart) { FIELD(holdingBow); }

DESCRIBE_TYPE(LevelEnd) {
    FIELD(endScore);
    FIELD(endGrade);
    FIELD(endTime);
    FIELD(endTimeBonus);
    FIELD(endAccuracyBonus);
    FIELD(bombsHit);
    FIELD(fruitSliced);
    FIELD(fruitSkewered);
    FIELD(maxFruitToSlice);
    FIELD(newPersonalBest);
    FIELD(streakCount);
    FIELD(highestStreakTier);
    FIELD(gameOverReason);
}

DESCRIBE_TYPE(LevelEndClassic) {
    FIELD(livesLost);
    FIELD(livesLeft);
}

DESCRIBE_TYPE(LevelEndArcade) {
    FIELD(bananaFrenzySpawned);
    FIELD(bananaFrenzySliced);
    FIELD(bananaFreezeSpawned);
    FIELD(bananaFreezeSliced);
    FIELD(bananaDoubleSpawned);
    FIELD(bananaDoubleSliced);
}

DESCRIBE_TYPE(LevelEndWaveMaster) {
    FIELD(endTier);
    FIELD(maxTier);
    FIELD(arrowHitPercentage);
}

DESCRIBE_TYPE(LevelQuit) { FIELD(quitTime); }

DESCRIBE_TYPE(LevelRestart) { FIELD(restartTime); }

DESCRIBE_TYPE(LevelReplay) { FIELD(gradeBeforeReplay); }

}  // namespace orvex::Analytics::Events
