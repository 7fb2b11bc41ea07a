#pragma once

#include "core/prelude.h"
#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace orvex {

/// Sets an animator's "Speed" from the speed of its object's body.
class SetAnimationSpeed : public Component {
    DECLARE_TYPE(SetAnimationSpeed, Component);

    void OnCreate() override;
    void OnFrame() override;

    Ref<Animator> m_animator;
    RangedFloat m_rigidbodyVelocityRange{1, 1.5F};  ///< The speeds that give the ends of the next range.
    RangedFloat m_animSpeedRange{1, 1.5F};
    float m_speedDampen = 5;  ///< The share of the difference that it makes up, a second.

    float m_currentAnimSpeed = 1;
    Ref<Rigidbody> m_rigidbody;
};

}  // namespace orvex
