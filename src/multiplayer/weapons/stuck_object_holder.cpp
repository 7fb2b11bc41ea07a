#include "multiplayer/weapons/stuck_object_holder.h"

#include "core/pools/pooled_object.h"
#include "multiplayer/weapons/arrow_trace.h"

namespace orvex {

DESCRIBE_TYPE(StuckObjectHolder) {
    FIELD(m_stuckObjectParent);
    FIELD(m_isShield);
    FIELD(m_radius);
}

void StuckObjectHolder::AddStuckObject(PooledObject& pooledObject) {
    const Ref<ArrowTrace> trace = pooledObject.GetComponent<ArrowTrace>();
    if (!trace) return;
    m_stuckObjects.push_back({trace, trace->StuckGeneration()});
}

void StuckObjectHolder::OnEnable() { m_stuckObjects.clear(); }

void StuckObjectHolder::OnDisable() {
    // An arrow that went back to its pool since, and may have been lent again, has moved on to another use.
    for (const StuckObject& stuck : m_stuckObjects) {
        if (!stuck.trace || stuck.trace->StuckGeneration() != stuck.generation) continue;
        if (const Ref<PooledObject> pooled = stuck.trace->PooledObject()) pooled->Recycle();
    }
}

}  // namespace orvex
