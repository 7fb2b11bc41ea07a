#pragma once

#include "core/types/hand_side.h"

namespace orvex {

/// Which of the two sticks does a job.
enum class ControllerSide { Left, Right, Both };

constexpr bool Includes(ControllerSide sticks, HandSide hand) {
    return sticks == ControllerSide::Both || (sticks == ControllerSide::Left) == (hand == HandSide::Left);
}

}  // namespace orvex
