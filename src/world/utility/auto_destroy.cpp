/*
 * Counts down from each enabling, then destroys the object or, in the particle variant, may only
 * deactivate it, ready to count again.
 */
#include "world/utility/auto_destroy.h"

#include "core/pools/object_pool.h"
#include "core/pools/pooled_object.h"

namespace orvex {

DESCRIBE_TYPE(AutoDestroy) {
    FIELD(m_waitTime);
    FIELD(m_beforeDestroy);
    FIELD(m_destroyOnDisable);
}

DESCRIBE_TYPE(AutoDestroyWithParticle) {
    FIELD(m_waitTime);
    FIELD(m_objectTemplate);
    FIELD(m_destroy);
}

void AutoDestroy::OnDisable() {
    m_countdown.Stop();
    if (m_destroyOnDisable) Destroy(Owner());
}

Routine AutoDestroy::SelfDestruct() {
    co_await NextFrame();
    // The frame already waited is taken off: with a wait of 1 and a frame of 0.02 s, 0.98 s
    // remain.
    co_await Seconds(std::max(0.0f, m_waitTime - Time::Delta()));
    m_beforeDestroy.Raise();
    Destroy(Owner());
}

void AutoDestroyWithParticle::OnEnable() {
    // Disabling does not stop this countdown, so enabling must.
    m_countdown.Stop();
    m_countdown = StartRoutine(SelfDestruct());
}

Routine AutoDestroyWithParticle::SelfDestruct() {
    co_await Seconds(m_waitTime);
    if (m_objectTemplate) ObjectPool::GetObject(m_objectTemplate, Owner().Position(), Owner().Rotation());
    if (m_destroy) {
        Destroy(Owner());
    } else {
        Owner().SetActive(false);
    }
}

}  // namespace orvex
