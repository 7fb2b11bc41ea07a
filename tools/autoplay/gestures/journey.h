#pragma once

#include "autoplay/gestures/body.h"
#include "core/types/area_type.h"

namespace orvex {
class TeleportPortal;
}

namespace orvex::autoplay {

/// Starts the game and sits through its loading and its intro, until the player is free to move.
void StartUp(GameRun& run);

/// The same for someone who has played before: where there are no saves yet, it prepares such a person's.
void StartAsReturningPlayer(GameRun& run);
/// Only the saves of someone who has played before, where there are none yet, for a start of the play's own.
void PrepareReturningPlayer(GameRun& run);

/// Teleports with the stick, in as many hops as it takes, to within a step of a point on the floor, or walks with it
/// where the rig walks. It gives up when a portal takes the player, and fails when a few hops bring it no closer.
void WalkTo(GameRun& run, Vec3 target);
/// Teleports to within a step of a point on the floor, and steps the last bit across the play area, as a player in a
/// room does: a head wanders no further from the rig than a room lets it.
void GoTo(GameRun& run, Vec3 target);

/// Walks up to the portal from its front and into it.
void WalkInto(GameRun& run, const TeleportPortal& portal);

/// Waits out an area teleport, and fails unless it has led to that area.
void ArriveIn(GameRun& run, AreaType area);

/// In the quick-play ring, pulls the fruit of an area and arrives there.
void PullRingFruit(GameRun& run, AreaType area);

/// Travels to an area as a player would, through the garden's doors and portals, and waits until it is in view.
void GoTo(GameRun& run, AreaType area);

}  // namespace orvex::autoplay
