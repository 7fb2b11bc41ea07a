#include "core/pools/pooled_object.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/animator/state_behaviour.h"

namespace orvex {

/// On an animator's state: entering it recycles the animated instance.
class PooledObjectRecycleOnEnter : public StateBehaviour {
    DECLARE_TYPE(PooledObjectRecycleOnEnter, StateBehaviour);

    void OnStateEnter(Animator& animator) override {
        if (const Ref<PooledObject> instance = animator.GetComponent<PooledObject>()) instance->Recycle();
    }
};

DESCRIBE_TYPE(PooledObjectRecycleOnEnter) {}

}  // namespace orvex
