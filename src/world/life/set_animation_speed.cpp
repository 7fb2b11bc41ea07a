/*
 * Eases the animator's speed parameter each frame towards a goal taken from how fast the body
 * moves.
 */
#include "world/life/set_animation_speed.h"

#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "engine/physics/rigidbody.h"

namespace orvex {

DESCRIBE_TYPE(SetAnimationSpeed) {
    FIELD(m_animator).Required();
    FIELD(m_rigidbodyVelocityRange);
    FIELD(m_animSpeedRange);
    FIELD(m_speedDampen);
}

void SetAnimationSpeed::OnCreate() { m_rigidbody = GetComponent<Rigidbody>(); }

void SetAnimationSpeed::OnFrame() {
    const float pace = Clamp01(m_rigidbodyVelocityRange.GetNormalizedValueInRange(Length(m_rigidbody->Velocity())));
    // With the default ranges a body at 1.25 gives a pace of 0.5 and a goal of 1.25.
    m_currentAnimSpeed = Lerp(m_currentAnimSpeed, m_animSpeedRange.GetLerp(pace), Time::Delta() * m_speedDampen);
    m_animator->SetFloat(AnimatorStringIds::Speed, m_currentAnimSpeed);
}

}  // namespace orvex
