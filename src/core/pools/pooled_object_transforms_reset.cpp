/*
 * Records the local pose of everything below the instance at creation, and restores it through
 * `OnRecycle`, thus before the instance is deactivated and returned. The instance's own pose is
 * not recorded.
 */
#include "core/pools/pooled_object_transforms_reset.h"

#include "core/logging/logging.h"
#include "core/pools/pooled_object.h"

namespace orvex {

DESCRIBE_TYPE(PooledObjectTransformsReset) {}

void PooledObjectTransformsReset::OnCreate() {
    const Ref<PooledObject> pooledObject = GetComponent<PooledObject>();
    if (!pooledObject) {
        Logging::LogError(fmt::format("No pooled object here({}), self-destructing", Owner().Name()), this);
        Destroy(*this);
        return;
    }
    pooledObject->OnRecycle.Subscribe(this, &PooledObjectTransformsReset::Restore);
    RecordChildren(Owner());
}

void PooledObjectTransformsReset::RecordChildren(const Object& parent) {
    for (Object* child : parent.Children()) {
        m_localTransforms.push_back({child, child->LocalPosition(), child->LocalRotation()});
        RecordChildren(*child);
    }
}

void PooledObjectTransformsReset::Restore() {
    for (const auto& [object, position, rotation] : m_localTransforms) {
        // Skips what is gone or was moved out of the instance. A descendant moved to another
        // parent inside it gets its old local pose under the new parent.
        if (object && object->IsWithin(Owner())) object->SetLocalPose(position, rotation);
    }
}

}  // namespace orvex
