#pragma once

#include "game/levels/game_rules.h"

namespace orvex {

/// Fills a setlist's or a mode's progress into its event, and triggers that.
template <class ProgressEvent, class Levels>
void TriggerProgress(ProgressEvent& event, const Levels& levels, const Ref<GameRules>& rules) {
    event.GameRules = rules;
    event.m_isFullyAttempted = levels.HasAttemptedAllLevels();
    event.m_isFullyPassed = levels.HasPassedAllLevels();
    event.m_highestGradeIndex = levels.GetHighestGradeAchievedIndex();
    event.m_lowestGradeIndex = levels.GetLowestGradeAchievedIndex();
    event.Trigger();
}

}  // namespace orvex
