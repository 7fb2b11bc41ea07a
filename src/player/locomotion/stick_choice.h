#pragma once

#include "core/types/hand_side.h"

namespace orvex {

/// Which of the two sticks does a job.
enum class StickChoice { Left, Right, Both };

constexpr bool Includes(StickChoice sticks, HandSide hand) {
    return sticks == StickChoice::Both || (sticks == StickChoice::Left) == (hand == HandSide::Left);
}

}  // namespace orvex
