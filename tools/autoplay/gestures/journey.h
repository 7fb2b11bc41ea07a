#pragma once

#include "autoplay/gestures/body.h"
#include "core/types/area_type.h"

namespace orvex::autoplay {

/// Starts the game and sits through its loading and its intro, until the player is free to move.
void StartUp(GameRun& run);

/// The same for someone who has played before: where there are no saves yet, it prepares such a person's.
void StartAsReturningPlayer(GameRun& run);

/// Teleports with the stick, in as many hops as it takes, to within a step of a point on the floor.
void WalkTo(GameRun& run, Vec3 target);

/// Travels to an area as a player would, and waits until it is in view.
void GoTo(GameRun& run, AreaType area);

}  // namespace orvex::autoplay
