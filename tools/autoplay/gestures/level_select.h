#pragma once

#include "autoplay/gestures/arena.h"

// The screens of an arena with setlists.
namespace orvex::autoplay {

/// Clicks its row and "Play"; returns when play begins.
void StartLevel(GameRun& run, const Level& level);
/// After a game: through its results and the leaderboard, back to the list.
void BackToLevels(GameRun& run);

}  // namespace orvex::autoplay
