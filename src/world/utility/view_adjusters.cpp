#include "world/utility/view_adjusters.h"

#include "engine/render/components/camera.h"
#include "world/utility/rig_lookup.h"

namespace orvex {

DESCRIBE_TYPE(GameHeightAdjuster) {
    FIELD(m_maxHeightAdjustment);
    OPERATION(AdjustPlayerHeight);
}

DESCRIBE_TYPE(CameraClippingPlaneModifier) {
    FIELD(m_modifiedNearClippingPlane);
    FIELD(m_modifiedFarClippingPlane);
    OPERATION(SetModificationActive);
}

void GameHeightAdjuster::AdjustPlayerHeight() const {
    const Ref<Camera> head = FindHeadCamera();
    if (!head) return;
    const float rise = Owner().Position().y - head->Owner().Position().y;
    FindRigRoot()->Translate(kUp * Clamp(rise, -m_maxHeightAdjustment, m_maxHeightAdjustment));
}

void CameraClippingPlaneModifier::SetModificationActive(bool active) {
    const Ref<Camera> head = FindHeadCamera();
    if (!head || active == m_isModificationActive) return;
    // The rig may have come after the start hook, or the call before it.
    RecordDefaults();
    head->SetNearPlane(active ? m_modifiedNearClippingPlane : m_defaultNearClippingPlane);
    head->SetFarPlane(active ? m_modifiedFarClippingPlane : m_defaultFarClippingPlane);
    m_isModificationActive = active;
}

void CameraClippingPlaneModifier::RecordDefaults() {
    const Ref<Camera> head = FindHeadCamera();
    if (!head || m_hasDefaults) return;
    m_defaultNearClippingPlane = head->NearPlane();
    m_defaultFarClippingPlane = head->FarPlane();
    m_hasDefaults = true;
}

}  // namespace orvex
