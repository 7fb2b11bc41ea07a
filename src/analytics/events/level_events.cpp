/*
 * Fills in what the level events share and describes the whole family to reflection. The
 * LevelEvent constructor takes a snapshot of the saved record and of both hands; derived classes
 * inherit it and leave their own members to the caller. Each class lists just its own fields,
 * because ReflectedEvent::Of adds those of the bases.
 */
#include "analytics/events/level_events.h"

#include "platform/game_status.h"

namespace orvex::Analytics::Events {
namespace {

// A missing player and an empty name both end as kNotAvailable, so an empty hand is not sent as a
// blank.
EventText HeldIn(HandSide side) {
    const Platform::IPlayerStatus* player = Platform::IPlayerStatus::Instance.Get();
    const std::string name = player ? player->HeldAnalyticName(side) : "";
    return name.empty() ? kNotAvailable : name;
}

}  // namespace

LevelEvent::LevelEvent(EventText gameMode, EventText level, int setlistNumber, int levelNumber,
                       const GameLevelsPlayerDataObject::LevelData* data)
    : gameModeID(std::move(gameMode)),
      levelID(std::move(level)),
      setlistNum(setlistNumber),
      levelNum(levelNumber),
      leftHandID(HeldIn(HandSide::Left)),
      rightHandID(HeldIn(HandSide::Right)) {
    // Without a saved record the defaults stand: 0 attempts, score and time, and kNotAvailable as
    // the grade.
    if (!data) return;
    attemptAmount = data->m_attempts;
    // A saved record may still have no grade.
    bestGrade = data->m_grade.value_or(kNotAvailable);
    bestScore = data->m_highScore;
    bestTime = data->m_bestTime;
}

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

// Sent with 25 parameters: these 2, then 13 from LevelEnd and 10 from LevelEvent.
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
