#pragma once

#include "core/utility/ranged_values.h"
#include "engine/animation/ease.h"
#include "engine/scene/component.h"

namespace orvex {

/// Grows and lifts its object as the player gets farther away. The blends are linear in the squared distance.
class DistanceTransformAdjuster : public Component {
    DECLARE_TYPE(DistanceTransformAdjuster, Component);

private:
    void OnCreate() override { m_defaultPos = Owner().LocalPosition(); }
    void OnFrame() override;

    RangedVector3 m_scaleRange{Vec3(1), Vec3(2)};
    RangedFloat m_scaleDistanceRange{50, 100};  ///< Metres, as are the other ranges.
    Ease m_scaleEase = Ease::Unset;
    RangedFloat m_heightRange{0, 5};
    RangedFloat m_heightDistanceRange{50, 100};
    Ease m_heightEase = Ease::Unset;
    Vec3 m_defaultPos;
};

}  // namespace orvex
