#pragma once

#include <span>

#include "core/types/area_type.h"

namespace orvex {

/// Whether the player is in one of the areas. An empty list means anywhere.
bool IsPlayerWithin(std::span<const AreaType> areas);

}  // namespace orvex
