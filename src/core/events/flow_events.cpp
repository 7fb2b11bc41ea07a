/*
 * Describes the flow events to reflection, naming the fields that authored conditions can read. A
 * condition on a field that isn't listed counts as met, so dropping or renaming one here makes old
 * content pass without a test. The object references, such as the level, are not described and
 * serve only C++ listeners.
 */
#include "core/events/flow_events.h"

namespace orvex {

DESCRIBE_TYPE(GameEventLevelSelected) {}

DESCRIBE_TYPE(GameEventGameModeActivated) {}

DESCRIBE_TYPE(GameEventGameSequenceStarted) {}

DESCRIBE_TYPE(GameEventGameCountdownStarted) { FIELD(m_dueToRestart); }

DESCRIBE_TYPE(GameEventGameStart) {}

DESCRIBE_TYPE(GameEventGamePaused) { FIELD(m_isPaused); }

DESCRIBE_TYPE(GameEventResumeCountdownStarted) {}

// The results of a particular mode travel in events of their own. A condition names one class, so
// it can't combine these fields with those.
DESCRIBE_TYPE(GameEventGameOver) {
    FIELD(m_score);
    FIELD(m_previousScore);
    FIELD(m_fruitsSpawned);
    FIELD(m_fruitSliced);
    FIELD(m_fruitsSkewered);
    FIELD(m_bombsSliced);
    FIELD(m_time);
    FIELD(m_grade);
    FIELD(m_gradeIndex);
    FIELD(m_win);
    FIELD(m_abortedGame);
    FIELD(m_newPersonalBest);
    FIELD(m_gameOverReason);
    FIELD(m_accuracyBonusPercent);
    FIELD(m_timeBonusPercent);
    FIELD(m_slicedAllFruits);
}

DESCRIBE_TYPE(GameEventGameOverArcade) {
    FIELD(m_pointsDuringFrenzy);
    FIELD(m_pointsDuringDouble);
    FIELD(m_pointsDuringFreeze);
    FIELD(m_timeSpentInMaxBlitz);
}

// The reason here is a ClassicGameOverReason, while the field of the same name in
// GameEventGameOver is a GameOverReason.
DESCRIBE_TYPE(GameEventGameOverClassic) {
    FIELD(m_gameOverReason);
    FIELD(m_fruitDropped);
    FIELD(m_bombsDodged);
    FIELD(m_fruitSlicedBeforeFirstDrop);
    FIELD(m_scoreBeforeFirstFruitDropped);
}

DESCRIBE_TYPE(GameEventGameOverWaveMaster) {
    FIELD(m_maxConsecutiveFruitSliced);
    FIELD(m_maxScoreWithOneHand);
}

DESCRIBE_TYPE(GameEventGameOverZen) { FIELD(m_fruitDropped); }

DESCRIBE_TYPE(GameEventLeaderboardScoreSubmitted) {
    FIELD(m_levelId);
    FIELD(m_score);
}

DESCRIBE_TYPE(GameEventGameModeUpdated) {
    FIELD(m_isFullyPassed);
    FIELD(m_isFullyAttempted);
    FIELD(m_highestGradeIndex);
    FIELD(m_lowestGradeIndex);
}

DESCRIBE_TYPE(GameEventSetlistUpdated) {
    FIELD(m_isFullyPassed);
    FIELD(m_isFullyAttempted);
    FIELD(m_highestGradeIndex);
    FIELD(m_lowestGradeIndex);
}

}  // namespace orvex
