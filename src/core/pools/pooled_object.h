#pragma once

#include "core/locks/feature_lock.h"
#include "engine/scene/component.h"

namespace orvex {

class ObjectPool;

/// The handle on a pooled instance, and on its template. Users recycle an instance; they never destroy it.
class PooledObject : public Component {
    DECLARE_TYPE(PooledObject, Component);

public:
    /// Deactivates the instance and gives it back, or destroys it if it has no pool. From a disable hook, pass false:
    /// it then moves under its pool in the next frame.
    void Recycle(bool reparent = true);

    /// In scaled seconds. Dropped if the instance is deactivated first.
    void RecycleAfterDelay(float seconds, bool reparent = true);

    /// Scaled seconds since it was lent; 0 while idle.
    float GetObjectAge() const;
    bool IsOwnedBy(const ObjectPool& pool) const;

    /// For the pool: marks the instance as lent, and activates it.
    void Init(ObjectPool& pool);
    void RemovePoolOwnership() { Pool = nullptr; }

    Ref<ObjectPool> Pool;  ///< Set when first lent.
    bool IsInPool = true;
    Event<> OnRecycle;  ///< While the instance is still active.

    /// While it is held, a pool that has run dry does not take this instance back.
    FeatureLock m_customStategyRecyclable;

private:
    void OnDestroy() override;
    Routine RecycleLater(float seconds, bool reparent);

    float m_activationTime = 0;
};

}  // namespace orvex
