#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

namespace orvex {

/// Moves the kinematic body on its object to another object's pose in every physics step.
class RigidbodyTransformTracker : public Component {
    DECLARE_TYPE(RigidbodyTransformTracker, Component);

public:
    void Init(const Ref<Object>& source) { m_sourceTransform = source; }

private:
    void OnCreate() override;
    void OnPhysicsStep() override;

    Ref<Object> m_sourceTransform;
    Ref<Rigidbody> m_rigidbody;
};

}  // namespace orvex
