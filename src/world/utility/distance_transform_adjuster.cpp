/*
 * Scales and raises an object by its distance from the player, with a separate range and ease for
 * each.
 */
#include "world/utility/distance_transform_adjuster.h"

#include "player/rig/player.h"

namespace orvex {

DESCRIBE_TYPE(DistanceTransformAdjuster) {
    FIELD(m_scaleRange);
    FIELD(m_scaleDistanceRange);
    FIELD(m_scaleEase);
    FIELD(m_heightRange);
    FIELD(m_heightDistanceRange);
    FIELD(m_heightEase);
}

void DistanceTransformAdjuster::OnFrame() {
    if (!Player::Instance) return;
    const float distanceSquared = DistanceSquared(Player::Instance->Owner().Position(), Owner().Position());
    const auto blend = [distanceSquared](RangedFloat distances, Ease ease) {
        // The blend is linear in squared distance: from 2 to 10, a distance of 6 gives (36 - 4) /
        // (100 - 4), a third, not a half.
        return EvaluateEase(ease, InverseLerp(Square(distances.m_min), Square(distances.m_max), distanceSquared));
    };
    Owner().SetLocalScale(m_scaleRange.GetLerp(blend(m_scaleDistanceRange, m_scaleEase)));
    Owner().SetLocalPosition(m_defaultPos + kUp * m_heightRange.GetLerp(blend(m_heightDistanceRange, m_heightEase)));
}

}  // namespace orvex
