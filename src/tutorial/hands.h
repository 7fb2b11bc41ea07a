#pragma once

#include <array>

#include "player/rig/player.h"

namespace orvex {

/// The left one first. There must be a rig.
inline std::array<Ref<IHand>, 2> BothHands() { return {Player::Instance->LeftHand(), Player::Instance->RightHand()}; }

inline bool IsHeldByPlayer(const Ref<Grabbable>& grabbable) {
    if (!grabbable || !Player::Instance) return false;
    const auto [left, right] = BothHands();
    return left->CurrentGrabbedObject() == grabbable || right->CurrentGrabbedObject() == grabbable;
}

}  // namespace orvex
