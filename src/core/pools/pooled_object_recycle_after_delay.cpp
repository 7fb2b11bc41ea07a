/*
 * Counts an instance's remaining life down frame by frame and then recycles it. Arming sets the
 * life and a flag that `OnFrame` heeds; `RecycleRoutine` spends the same life without looking at
 * the flag.
 */
#include "core/pools/pooled_object_recycle_after_delay.h"

namespace orvex {

DESCRIBE_TYPE(PooledObjectRecycleAfterDelay) {
    FIELD(m_delay);
    FIELD(m_startTimerOnEnable);
    OPERATION_AS("RecycleAfterDelay", [](PooledObjectRecycleAfterDelay& self) { self.RecycleAfterDelay(); });
}

void PooledObjectRecycleAfterDelay::RecycleAfterDelay() { RecycleAfterDelay(m_delay); }

void PooledObjectRecycleAfterDelay::RecycleAfterDelay(float seconds) {
    m_remainingLife = seconds;
    m_waitingToRecycle = true;
}

Routine PooledObjectRecycleAfterDelay::RecycleRoutine() {
    // With no life left this recycles without waiting for a frame.
    while (m_remainingLife > 0) {
        m_remainingLife -= Time::Delta() * DtMultiplier;
        co_await NextFrame();
    }
    GetComponent<PooledObject>()->Recycle();
}

void PooledObjectRecycleAfterDelay::OnEnable() {
    if (m_startTimerOnEnable) RecycleAfterDelay();
}

void PooledObjectRecycleAfterDelay::OnFrame() {
    if (!m_waitingToRecycle) return;
    // With a delay of 2 and a multiplier of 0.5 the instance lives for 4 seconds.
    m_remainingLife -= Time::Delta() * DtMultiplier;
    if (m_remainingLife > 0) return;
    // Cleared first, so whatever `Recycle` sets off finds the timer stopped.
    m_waitingToRecycle = false;
    GetComponent<PooledObject>()->Recycle();
}

}  // namespace orvex
