#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
}

namespace orvex {

/// The bolt that is seen in a crossbow's notch. It draws the aim line on the line renderer beside it.
class VisualArrow : public Component {
    DECLARE_TYPE(VisualArrow, Component);

public:
    void UpdateLinePrediction(bool visible, Vec3 direction);
    void DisableLinePrediction() { UpdateLinePrediction(false, kZero); }

private:
    void OnCreate() override;

    LayerMask m_layerMask;    ///< What stops the line.
    float m_maxDistance = 2;  ///< Metres.

    Ref<LineRenderer> m_line;
};

}  // namespace orvex
