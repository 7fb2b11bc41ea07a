#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

namespace orvex {

/// Draws a dynamic body after an object, as if on a spring. The body's drag is the damping.
class SpringTether : public Component {
    DECLARE_TYPE(SpringTether, Component);

    void OnPhysicsStep() override;

    Ref<Rigidbody> m_body;
    Ref<Object> m_anchor;
    float m_stiffness = 60;  ///< Acceleration for each metre between them.
};

}  // namespace orvex
