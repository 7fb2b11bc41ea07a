#pragma once

#include "core/prelude.h"
#include "engine/input/headset_state.h"

namespace orvex {

class IHand;

// Where the hands must be to work the pad, for whatever stands in for a player's arms. A pose of the screen looks into
// it. Each answers in the space that it is asked in.

/// Of the tip of a finger, before the screen's plane.
inline constexpr float kPadHoverDepth = -0.035F;
/// And behind it, between the planes of a poke.
inline constexpr float kPadPokeDepth = 0.016F;
/// The height on the screen at which it waits, clear of everything shown.
inline constexpr float kPadFingerRest = -0.15F;

/// The screen at reading distance before that head, to one side so that an open drawer is in view too.
TrackedPose PadReadingPose(const IHand& holding, const TrackedPose& head);
TrackedPose HandPoseHoldingPad(const IHand& holding, const TrackedPose& screen);
/// With its fingertip at `tip`, given in metres along the screen's axes. It comes from below, to hide little.
TrackedPose HandPosePokingPad(const IHand& poking, const TrackedPose& screen, Vec3 tip);

}  // namespace orvex
