/*
 * Collects the pools once, at creation, and starts each one's direct dependencies before the pool
 * itself; from then on the same list is walked every frame to re-parent what was recycled.
 */
#include "core/pools/object_pool_manger.h"

#include "core/pools/object_pool.h"

namespace orvex {

DESCRIBE_TYPE(ObjectPoolManger) {}

void ObjectPoolManger::OnCreate() {
    m_objectPools = GetComponentsInChildren<ObjectPool>();
    for (const Ref<ObjectPool>& pool : m_objectPools) {
        // An earlier pool in the list may have initialised this one already, as its dependency.
        if (pool->Initialised) continue;
        for (const Ref<ObjectPool>& dependency : pool->DependencyPools()) {
            if (dependency && !dependency->Initialised) dependency->Initialise();
        }
        pool->Initialise();
    }
}

void ObjectPoolManger::OnFrame() {
    for (const Ref<ObjectPool>& pool : m_objectPools) {
        if (pool) pool->ReParentRecycledObjects();
    }
}

}  // namespace orvex
