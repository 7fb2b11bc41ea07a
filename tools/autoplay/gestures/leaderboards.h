#pragma once

#include "autoplay/game_run.h"

namespace orvex::autoplay {

/// Before the start: gives the level's leaderboard sixty other scores, which are the first multiples of `step`.
void PrepareRivals(GameRun& run, std::string_view levelId, int step);
/// After a new best: waits for the results' leaderboard to come to rest, with the game's score at its true rank.
void WatchRowRise(GameRun& run);

}  // namespace orvex::autoplay
