#pragma once

namespace orvex {

enum class HandSide { Left, Right, Any, Unassigned };

}  // namespace orvex
