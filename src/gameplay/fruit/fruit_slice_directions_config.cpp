/*
 * Finds how to show a requested cut direction, returning a pointer into the asset's own list,
 * which stays valid only while that list is unchanged.
 */
#include "gameplay/fruit/fruit_slice_directions_config.h"

#include <algorithm>

#include "engine/math/random.h"

namespace orvex {

DESCRIBE_TYPE(FruitSliceDirectionsConfig::SliceDirectionInfo) {
    FIELD(m_sliceDirection);
    FIELD(m_spinDirection);
    FIELD(m_arrowRotation);
}

DESCRIBE_TYPE(FruitSliceDirectionsConfig) { FIELD(m_sliceDirections); }

auto FruitSliceDirectionsConfig::GetSliceInfoForDirection(FruitSliceDirection direction) const
    -> const SliceDirectionInfo* {
    // Must come first, as a random index needs at least one entry.
    if (m_sliceDirections.empty()) return nullptr;
    if (direction == FruitSliceDirection::Random) return &m_sliceDirections[RandomIndex(m_sliceDirections.size())];
    // With duplicate entries for a direction, the first one wins.
    const auto found = std::ranges::find(m_sliceDirections, direction, &SliceDirectionInfo::m_sliceDirection);
    return found == m_sliceDirections.end() ? nullptr : &*found;
}

}  // namespace orvex
