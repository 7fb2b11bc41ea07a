#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Turns its object steadily. Disabled, it puts back the rotation that the object was created with.
class AutoRotate : public Component {
    DECLARE_TYPE(AutoRotate, Component);

public:
    enum class Space { World, Self };

    Vec3 m_rotation;  ///< Degrees a second about each axis.

    /// Both blend the speed linearly from what it is now.
    void LerpRotationSpeed(Vec3 newRotation, float seconds);
    Routine LerpRotationSpeedRoutine(Vec3 newRotation, float seconds);

private:
    void OnCreate() override { m_initialRotation = Owner().LocalRotation(); }
    void OnFrame() override;
    void OnDisable() override;
    void AdvanceSpeedChange();

    Space m_space = Space::Self;

    Vec3 m_startRotation;
    Vec3 m_newRotation;
    bool m_isLerpingSpeed = false;
    float m_speedLerpTimer = 0;
    float m_speedLerpDuration = 0;
    Quat m_initialRotation;
};

}  // namespace orvex
