#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Pushes the bodies within a sphere away from its centre, once for each collider on a body's own object.
class ExplosiveForce : public Component {
    DECLARE_TYPE(ExplosiveForce, Component);

public:
    void Explode() { StartRoutine(Push()); }

private:
    void OnStart() override;
    Routine Push();

    float m_radius = 5;
    float m_force = 10;
    Ref<Object> m_explosionTransform;
    bool m_explodeOnStart = false;
    float m_explosionDelay = 0;  ///< Scaled seconds.
    float m_upwardModifier = 0;  ///< Pushes as if from this many metres lower.
};

}  // namespace orvex
