/*
 * Prices a cut in a rhythm level. A bomb or a wrong direction ends the evaluation early; otherwise
 * the distance tier and, for a fruit with an arrow, the direction tier are added and multiplied by
 * the streak. Both lookups take the first tier that fits, which is why Check insists on their
 * order.
 */
#include "game/scoring/scoring_system_rhythm.h"

#include <algorithm>

#include "core/pools/object_pool.h"
#include "game/rhythm/slice_bar.h"
#include "game/rhythm/streaks/streak_manager.h"
#include "game/rhythm/wave_manager_rhythm.h"
#include "gameplay/fruit/fruit.h"

namespace orvex {

DESCRIBE_TYPE(ScoringSystemRhythm::SliceDistance) {
    FIELD(m_points);
    FIELD(m_maxDistance);
    FIELD(m_textEffectTemplate);
}

DESCRIBE_TYPE(ScoringSystemRhythm::SliceDirection) {
    FIELD(m_points);
    FIELD(m_minPercentage);
    FIELD(m_text);
    FIELD(m_colour);
}

DESCRIBE_TYPE(ScoringSystemRhythm) {
    FIELD(m_directionalSliceThreshold);
    FIELD(m_wrongDirectionalSliceEffectTemplate);
    FIELD(m_sliceDistanceTiers).Required();
    FIELD(m_sliceDirectionTiers);
}

void ScoringSystemRhythm::Check(Faults& faults) const {
    // Distances must rise and percentages fall; equal neighbours are accepted.
    if (!std::ranges::is_sorted(m_sliceDistanceTiers, std::less(), &SliceDistance::m_maxDistance) ||
        !std::ranges::is_sorted(m_sliceDirectionTiers, std::greater(), &SliceDirection::m_minPercentage))
        faults.emplace_back("its tiers must be listed best first");
}

int ScoringSystemRhythm::EvaluateFruitSlicedPoints(const FruitSlicedEvent& sliced) {
    // Leaves before the streak is touched or multiplied, so the penalty stays flat.
    if (sliced.m_fruitConfig->m_isBomb) return m_bombPenalty;

    const float direction = sliced.m_directionalSliceScore;
    // A negative score marks a cut without an arrow, which can neither fail the threshold nor earn
    // direction points.
    const bool hasArrow = direction >= 0;
    if (hasArrow && direction < m_directionalSliceThreshold) {
        ObjectPool::GetObject(m_wrongDirectionalSliceEffectTemplate, sliced.m_slicedPosition, Quat());
        StreakManager::Instance->BreakStreak(StreakManager::StreakBreakingReason::WrongDirection);
        return 0;
    }
    const SliceDistance& tier = DistanceTier(sliced.m_slicedPosition);
    if (tier.m_textEffectTemplate) ObjectPool::GetObject(tier.m_textEffectTemplate, sliced.m_slicedPosition, Quat());
    const int points = tier.m_points + (hasArrow ? DirectionPoints(direction) : 0);
    // The streak multiplies the whole sum: 10 for distance and 5 for direction at a multiplier of
    // 2 pay 30.
    return points * StreakManager::Instance->CurrentStreakMultiplier();
}

const ScoringSystemRhythm::SliceDistance& ScoringSystemRhythm::DistanceTier(Vec3 position) const {
    const Object& bar = WaveManager::Instance.As<WaveManagerRhythm>()->m_sliceBar->Owner();
    // In the bar's own space only z counts, so a cut's height or sideways offset does not change
    // its tier.
    const float distance = std::abs(bar.InverseTransformPoint(position).z);
    // Beyond the last limit the search below would find nothing to dereference. With limits 0.1
    // and 0.3, a distance of 0.1 takes the first tier, and 0.2 or 0.5 the second. The list must
    // not be empty.
    if (distance >= m_sliceDistanceTiers.back().m_maxDistance) return m_sliceDistanceTiers.back();
    return *std::ranges::lower_bound(m_sliceDistanceTiers, distance, std::less(), &SliceDistance::m_maxDistance);
}

int ScoringSystemRhythm::DirectionPoints(float score) const {
    for (const SliceDirection& tier : m_sliceDirectionTiers)
        if (tier.m_minPercentage <= score) return tier.m_points;
    // A cut can pass the threshold yet reach no tier; it then earns its distance points alone.
    return 0;
}

}  // namespace orvex
