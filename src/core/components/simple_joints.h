#pragma once

#include <vector>

#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

// Hanging things that need no rigid body. Each physics step turns them a little towards gravity, without momentum.

namespace orvex {

/// Swings its object about a hinge.
class SimpleArcJoint : public Component {
    DECLARE_TYPE(SimpleArcJoint, Component);

    void OnPhysicsStep() override;

    Vec3 m_normal = kForward;     ///< The hinge, in the connected body's frame.
    Vec3 m_up = kUp;              ///< The object's own axis that hangs.
    Ref<Object> m_connectedBody;  ///< Its parent.
    bool m_clampRotation = false;
    RangedFloat m_maxRotation{-140, 140};  ///< Degrees from `m_up`, within -179 to 179.
};

/// Lets a chain of bones droop.
class SimpleGravityBone : public Component {
    DECLARE_TYPE(SimpleGravityBone, Component);

    void OnPhysicsStep() override;

    Vec3 m_up = kUp;  ///< The bones' own axis that hangs.
    float m_gravityMultiplier = 1;
    std::vector<Ref<Object>> m_transforms;
};

}  // namespace orvex
