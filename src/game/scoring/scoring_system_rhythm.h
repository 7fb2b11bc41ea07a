#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "game/scoring/scoring_system.h"

namespace orvex {

class PooledObject;

/// Pays a cut by how near to the slice bar it was and how well it followed the fruit's arrow, times the streak's
/// multiplier. The level's waves must be a `WaveManagerRhythm` with a `StreakManager`.
class ScoringSystemRhythm : public ScoringSystem {
    DECLARE_TYPE(ScoringSystemRhythm, ScoringSystem);

public:
    struct SliceDistance {
        DECLARE_RECORD(SliceDistance);
        int m_points = 0;
        float m_maxDistance = 0;           ///< Metres before or behind the bar.
        Ref<Object> m_textEffectTemplate;  ///< Optional.
    };

    struct SliceDirection {
        DECLARE_RECORD(SliceDirection);
        int m_points = 0;
        float m_minPercentage = 0;  ///< A fraction: 1 is straight along the arrow.
        std::string m_text;
        Color m_colour;
    };

    /// A cut in the wrong direction scores nothing, and breaks the streak.
    int EvaluateFruitSlicedPoints(const FruitSlicedEvent& sliced) override;
    void Check(Faults& faults) const override;

private:
    const SliceDistance& DistanceTier(Vec3 position) const;
    int DirectionPoints(float score) const;

    float m_directionalSliceThreshold = 0.75f;
    Ref<PooledObject> m_wrongDirectionalSliceEffectTemplate;  ///< Optional.
    std::vector<SliceDistance> m_sliceDistanceTiers;          ///< Best first. The last takes whatever is farther.
    std::vector<SliceDirection> m_sliceDirectionTiers;        ///< Best first.
};

}  // namespace orvex
