/*
 * Moves an instance between lent and idle. `Init` starts a loan and stamps its time, `Recycle`
 * ends it and hands the instance to its pool, and destruction tells the pool to drop it.
 */
#include "core/pools/pooled_object.h"

#include "core/pools/object_pool.h"

namespace orvex {

DESCRIBE_TYPE(PooledObject) {
    OPERATION(Recycle);
    OPERATION_AS("Recycle", [](PooledObject& self) { self.Recycle(); });
    OPERATION(RecycleAfterDelay);
    OPERATION_AS("RecycleAfterDelay", [](PooledObject& self, float seconds) { self.RecycleAfterDelay(seconds); });
}

void PooledObject::Recycle(bool reparent) {
    // Set before the event, so its handlers already see an age of 0.
    IsInPool = true;
    OnRecycle.Raise();
    if (IsAlive()) Owner().SetActive(false);
    // Handlers of the event or of the deactivation may have destroyed the instance, so life is
    // checked after both.
    if (!IsAlive()) return;

    if (Pool) {
        Pool->RecycleObject(*this, reparent);
    } else {
        Destroy(Owner());
    }
}

void PooledObject::RecycleAfterDelay(float seconds, bool reparent) { StartRoutine(RecycleLater(seconds, reparent)); }

Routine PooledObject::RecycleLater(float seconds, bool reparent) {
    co_await Seconds(seconds);
    Recycle(reparent);
}

float PooledObject::GetObjectAge() const { return IsInPool ? 0 : Time::Now() - m_activationTime; }

bool PooledObject::IsOwnedBy(const ObjectPool& pool) const { return Pool == &pool; }

void PooledObject::Init(ObjectPool& pool) {
    Pool = pool;
    // The time and the flag are set before activation, so that enable hooks already see a lent
    // instance with a fresh age.
    m_activationTime = Time::Now();
    IsInPool = false;
    Owner().SetActive(true);
}

void PooledObject::OnDestroy() {
    if (Pool) Pool->RemoveFromPool(*this);
}

}  // namespace orvex
