/*
 * Small components that set an object's facing, position or collider size.
 */
#include "core/components/placement_components.h"

#include "core/types/local_rig.h"
#include "engine/physics/colliders.h"

namespace orvex {

DESCRIBE_TYPE(Billboard) {}

void Billboard::OnFrame() {
    // Without a rig the object keeps its last rotation.
    if (ILocalRig::Instance) Owner().LookAt(ILocalRig::Instance->HeadPosition());
}

DESCRIBE_TYPE(OffsetOnEnable) { FIELD(m_randomOffset); }

void OffsetOnEnable::OnEnable() { Owner().SetLocalPosition(Owner().LocalPosition() + m_randomOffset.GetRandomValue()); }

DESCRIBE_TYPE(ApplyScaleToColliderSize) { OPERATION(ApplyScale); }

void ApplyScaleToColliderSize::ApplyScale() {
    // Read before the scale is reset below. This replaces the old size, so a second call would
    // make it one.
    GetComponent<BoxCollider>()->SetSize(Owner().LocalScale());
    Owner().SetLocalScale(kOne);
}

}  // namespace orvex
