#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "gameplay/fruit/fruit_types.h"

namespace orvex {

/// How a fruit shows each direction in which it may ask to be cut.
class FruitSliceDirectionsConfig : public Asset {
    DECLARE_TYPE(FruitSliceDirectionsConfig, Asset);

public:
    struct SliceDirectionInfo {
        DECLARE_RECORD(SliceDirectionInfo);

        FruitSliceDirection m_sliceDirection{};
        FruitSpinDirection m_spinDirection{};
        float m_arrowRotation = 0;  ///< Degrees about the arrow's own z.
    };

    /// Any entry for `Random`. Null when there is none.
    const SliceDirectionInfo* GetSliceInfoForDirection(FruitSliceDirection direction) const;

private:
    std::vector<SliceDirectionInfo> m_sliceDirections;
};

}  // namespace orvex
