#pragma once

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace orvex {

/// Keeps its object's +Z pointed at the player's head.
class Billboard : public Component {
    DECLARE_TYPE(Billboard, Component);

    void OnFrame() override;
};

/// Moves its object by a random local offset each time that it is enabled. The offsets add up.
class OffsetOnEnable : public Component {
    DECLARE_TYPE(OffsetOnEnable, Component);

    void OnEnable() override;

    RangedVector3 m_randomOffset;
};

/// Turns its object's scale into the size of the object's box collider.
class ApplyScaleToColliderSize : public Component {
    DECLARE_TYPE(ApplyScaleToColliderSize, Component);

public:
    void ApplyScale();
};

}  // namespace orvex
