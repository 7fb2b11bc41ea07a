/*
 * Gives code one constant for each animator parameter it drives, so that a misspelt constant fails
 * to compile. A misspelt literal still compiles, so a literal has to change together with the
 * controllers that use it.
 */
#pragma once

#include "core/prelude.h"
#include "engine/animation/animator/animator_id.h"

namespace orvex {

/// The animator parameters that code drives, spelled exactly as the controllers in content spell them.
struct AnimatorStringIds {
    static constexpr AnimatorId start = "start";
    static constexpr AnimatorId stop = "stop";
    static constexpr AnimatorId pause = "pause";
    static constexpr AnimatorId spawn = "spawn";
    static constexpr AnimatorId drip = "drip";
    // Capitals are part of a name and follow no single pattern here, so copy the controller's
    // spelling and don't adjust it to match the neighbours.
    static constexpr AnimatorId Pull = "Pull";
    static constexpr AnimatorId isPulling = "isPulling";
    static constexpr AnimatorId kill = "kill";
    static constexpr AnimatorId Activate = "Activate";
    static constexpr AnimatorId Deactivate = "Deactivate";
    static constexpr AnimatorId Refresh = "Refresh";
    static constexpr AnimatorId transitionIn = "transitionIn";
    static constexpr AnimatorId transitionOut = "transitionOut";
    static constexpr AnimatorId doText = "doText";
    static constexpr AnimatorId Shoot = "Shoot";
    static constexpr AnimatorId Load = "Load";
    static constexpr AnimatorId Speed = "Speed";
    static constexpr AnimatorId Open = "Open";
    static constexpr AnimatorId Close = "Close";
    // A parameter of its own beside `Close`, so a controller driven through both must define both.
    static constexpr AnimatorId CloseImmediate = "CloseImmediate";
    static constexpr AnimatorId LevelPassed = "LevelPassed";
    static constexpr AnimatorId FirstUnlock = "FirstUnlock";
    static constexpr AnimatorId Unlocked = "Unlocked";
    static constexpr AnimatorId Rotate = "Rotate";
    static constexpr AnimatorId Jump = "Jump";
};

}  // namespace orvex
